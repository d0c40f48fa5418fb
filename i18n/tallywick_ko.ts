<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>Help</name>
    <message>
        <source>Error in command line syntax.</source>
        <translation>명령줄 구문 오류입니다.</translation>
    </message>
    <message>
        <source>One of the files passed on the command line did not exist.</source>
        <translation>명령줄에 지정한 파일 중 하나가 없습니다.</translation>
    </message>
    <message>
        <source>A required tool could not be found.</source>
        <translation>필요한 도구를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>The action failed.</source>
        <translation>작업이 실패했습니다.</translation>
    </message>
    <message>
        <source>%1 ended abnormally.</source>
        <extracomment>%1 is the program that opens the help page (xdg-open).</extracomment>
        <translation>%1이(가) 비정상적으로 종료되었습니다.</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2: %3</source>
        <extracomment>%1 is the program that opens the help page, %2 its exit status, %3 the reason.</extracomment>
        <translation>%1이(가) 종료 상태 %2(으)로 실패했습니다: %3</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <extracomment>%1 is the program that opens the help page, %2 Qt&apos;s reason.</extracomment>
        <translation>%1을(를) 시작할 수 없습니다: %2</translation>
    </message>
    <message>
        <source>it gave no reason.</source>
        <extracomment>The program that opens the help page failed and said nothing.</extracomment>
        <translation>이유를 알려 주지 않았습니다.</translation>
    </message>
    <message>
        <source>The help page could not be opened: %1
%2</source>
        <extracomment>%1 is the help page&apos;s file, %2 on the next line the reason.</extracomment>
        <translation>도움말 페이지를 열 수 없습니다: %1
%2</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The title of the box that says the help page could not be opened.</extracomment>
        <translation>도움말</translation>
    </message>
    <message>
        <source>There is no such file, and none in %1 either.</source>
        <extracomment>%1 is the folder where the installed help page would be.</extracomment>
        <translation>해당 파일이 없으며, %1에도 없습니다.</translation>
    </message>
    <message>
        <source>The desktop has no program to show it, or that program could not be started.</source>
        <translation>데스크톱에 이를 표시할 프로그램이 없거나 그 프로그램을 시작할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste</source>
        <extracomment>The title of the boxes that say a paste or a copy failed.</extracomment>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>The text is too long to paste: there is not enough memory for it. The expression was not changed.</source>
        <translation>텍스트가 너무 길어서 붙여 넣을 수 없습니다: 메모리가 부족합니다. 식은 변경되지 않았습니다.</translation>
    </message>
    <message>
        <source>The text could not be pasted: the program that holds the clipboard did not send it in time. Try again, or copy the text anew.</source>
        <translation>텍스트를 붙여 넣을 수 없습니다: 클립보드를 가진 프로그램이 제시간에 보내지 않았습니다. 다시 시도하거나 텍스트를 다시 복사하십시오.</translation>
    </message>
    <message>
        <source>The text could not be pasted: it is offered only in the character set %1, which this program cannot read.</source>
        <extracomment>%1 is the name of a character set, as the clipboard gave it (for example &quot;ebcdic-x&quot;).</extracomment>
        <translation>텍스트를 붙여 넣을 수 없습니다: 이 프로그램이 읽을 수 없는 문자 집합 %1(으)로만 제공됩니다.</translation>
    </message>
    <message>
        <source>The text is too long to copy: there is not enough memory for it. Nothing was copied.</source>
        <translation>텍스트가 너무 길어서 복사할 수 없습니다: 메모리가 부족합니다. 아무것도 복사되지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>Press</name>
    <message>
        <source>Operator expected</source>
        <translation>연산자가 필요합니다</translation>
    </message>
    <message>
        <source>Operand expected</source>
        <translation>피연산자가 필요합니다</translation>
    </message>
    <message>
        <source>Closing parenthesis without matching open parenthesis</source>
        <translation>짝이 맞는 여는 괄호가 없는 닫는 괄호</translation>
    </message>
    <message>
        <source>Closing parenthesis expected</source>
        <translation>닫는 괄호가 필요합니다</translation>
    </message>
    <message>
        <source>Operand contains multiple decimal points</source>
        <translation>피연산자에 소수점이 여러 개 있습니다</translation>
    </message>
    <message>
        <source>Invalid operand</source>
        <translation>잘못된 피연산자</translation>
    </message>
    <message>
        <source>Open parenthesis expected</source>
        <translation>여는 괄호가 필요합니다</translation>
    </message>
    <message>
        <source>Undefined symbol : &apos;%1&apos;</source>
        <extracomment>%1 is the name as the user typed it; the blank before the colon is part of the message.</extracomment>
        <translation>정의되지 않은 기호: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unexpected character encountered</source>
        <translation>예기치 않은 문자가 있습니다</translation>
    </message>
    <message>
        <source>Can not calculate the expression</source>
        <extracomment>Shown in the Result box when an expression has no value (1/0, log(0)).</extracomment>
        <translation>식을 계산할 수 없습니다</translation>
    </message>
    <message>
        <source>Character %1:  %2</source>
        <extracomment>The text of the Syntax Error box: %1 is the character&apos;s position in the expression, %2 the syntax message; two blanks follow the colon.</extracomment>
        <translation>%1번째 문자:  %2</translation>
    </message>
    <message>
        <source>Syntax Error</source>
        <extracomment>The title of the box that names a syntax error.</extracomment>
        <translation>구문 오류</translation>
    </message>
    <message>
        <source>The expression is illegal.</source>
        <extracomment>A character that no expression holds was typed; the box&apos;s title is Error.</extracomment>
        <translation>식이 잘못되었습니다.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Copy the result</source>
        <extracomment>The runner&apos;s action that copies the answer to the clipboard.</extracomment>
        <translation>결과 복사</translation>
    </message>
    <message>
        <source>Open Tallywick</source>
        <extracomment>The runner&apos;s action that opens the calculator&apos;s window; Tallywick is its name.</extracomment>
        <translation>Tallywick 열기</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>Result</source>
        <extracomment>The name of the notifications that speak each result, as the window&apos;s Result frame.</extracomment>
        <translation>결과</translation>
    </message>
    <message>
        <source>Expression</source>
        <extracomment>The name of the notifications that speak each edit, as the window&apos;s Expression label.</extracomment>
        <translation>식</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>The name of the About dialog&apos;s notifications, as the window&apos;s About button.</extracomment>
        <translation>정보</translation>
    </message>
    <message>
        <source>line break</source>
        <extracomment>A line break in the expression, as a screen reader names it.</extracomment>
        <translation>줄 바꿈</translation>
    </message>
    <message>
        <source>%1 deleted</source>
        <extracomment>Backspace deleted the character %1 from the expression.</extracomment>
        <translation>%1 삭제됨</translation>
    </message>
    <message>
        <source>cleared</source>
        <extracomment>Clear emptied the expression and the result.</extracomment>
        <translation>지워짐</translation>
    </message>
    <message>
        <source>Expression empty</source>
        <extracomment>Undo or redo left the expression empty.</extracomment>
        <translation>식이 비어 있음</translation>
    </message>
    <message>
        <source>Character %1 selected: %2</source>
        <extracomment>A syntax error selected a character: %1 is its position in the expression, %2 the character.</extracomment>
        <translation>%1번째 문자 선택됨: %2</translation>
    </message>
    <message>
        <source>Position %1, after the last character</source>
        <extracomment>A syntax error at the end of the expression: %1 is the position after its last character.</extracomment>
        <translation>위치 %1, 마지막 문자 뒤</translation>
    </message>
    <message>
        <source>Web address handed to the browser: %1</source>
        <extracomment>The About dialog&apos;s link was clicked: %1 is the web address.</extracomment>
        <translation>웹 주소를 브라우저에 전달함: %1</translation>
    </message>
    <message>
        <source>The desktop could not open %1</source>
        <extracomment>The desktop refused the About dialog&apos;s link: %1 is the web address.</extracomment>
        <translation>데스크톱에서 %1을(를) 열 수 없음</translation>
    </message>
</context>
<context>
    <name>frmF2</name>
    <message>
        <source>Free software, without warranty.</source>
        <extracomment>The About dialog&apos;s one-line notice.</extracomment>
        <translation>자유 소프트웨어, 보증 없음.</translation>
    </message>
    <message>
        <source>About Tallywick</source>
        <extracomment>The About dialog&apos;s title; Tallywick is the program&apos;s name.</extracomment>
        <translation>Tallywick 정보</translation>
    </message>
    <message>
        <source>O K</source>
        <extracomment>The About dialog&apos;s button that closes it, spelt with a blank between the letters; where the desktop&apos;s OK button has a word of its own, that word.</extracomment>
        <translation>확인</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The name a screen reader gives the About dialog&apos;s &quot;O K&quot; button.</extracomment>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>frmFunCal</name>
    <message>
        <source>Decimal point</source>
        <translation>소수점</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>거듭제곱</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>더하기</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>빼기</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>곱하기</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>나누기</translation>
    </message>
    <message>
        <source>Insert</source>
        <extracomment>The button that inserts the entry chosen in the function list into the expression.</extracomment>
        <translation>삽입</translation>
    </message>
    <message>
        <source>Calculate</source>
        <extracomment>The button that works out the expression&apos;s value.</extracomment>
        <translation>계산</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>The button that clears the expression and the result.</extracomment>
        <translation>지우기</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>The button that opens the About dialog.</extracomment>
        <translation>정보</translation>
    </message>
    <message>
        <source>B</source>
        <extracomment>The caption of the Backspace key, one letter on a key 21 pixels wide: the first letter of the language&apos;s word for Backspace, or an arrow pointing left.</extracomment>
        <translation>←</translation>
    </message>
    <message>
        <source>Backspace</source>
        <extracomment>The key that deletes the character before the cursor, as the keyboard&apos;s key.</extracomment>
        <translation>백스페이스</translation>
    </message>
    <message>
        <source>Closing parenthesis</source>
        <translation>닫는 괄호</translation>
    </message>
    <message>
        <source>Opening parenthesis</source>
        <translation>여는 괄호</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The button that opens the help page.</extracomment>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Expression</source>
        <extracomment>The label above the box where the expression is typed.</extracomment>
        <translation>식</translation>
    </message>
    <message>
        <source>Function</source>
        <extracomment>The label above the list of functions (sin, cos, log, ...).</extracomment>
        <translation>함수</translation>
    </message>
    <message>
        <source>Result</source>
        <extracomment>The title of the frame around the box that shows the value.</extracomment>
        <translation>결과</translation>
    </message>
</context>
</TS>

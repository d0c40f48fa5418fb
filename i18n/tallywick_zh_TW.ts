<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Help</name>
    <message>
        <source>Error in command line syntax.</source>
        <translation>命令列語法錯誤。</translation>
    </message>
    <message>
        <source>One of the files passed on the command line did not exist.</source>
        <translation>命令列中指定的某個檔案不存在。</translation>
    </message>
    <message>
        <source>A required tool could not be found.</source>
        <translation>找不到所需的工具。</translation>
    </message>
    <message>
        <source>The action failed.</source>
        <translation>動作失敗。</translation>
    </message>
    <message>
        <source>%1 ended abnormally.</source>
        <extracomment>%1 is the program that opens the help page (xdg-open).</extracomment>
        <translation>%1 異常結束。</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2: %3</source>
        <extracomment>%1 is the program that opens the help page, %2 its exit status, %3 the reason.</extracomment>
        <translation>%1 失敗，結束狀態為 %2：%3</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <extracomment>%1 is the program that opens the help page, %2 Qt&apos;s reason.</extracomment>
        <translation>無法啟動 %1：%2</translation>
    </message>
    <message>
        <source>it gave no reason.</source>
        <extracomment>The program that opens the help page failed and said nothing.</extracomment>
        <translation>未說明原因。</translation>
    </message>
    <message>
        <source>The help page could not be opened: %1
%2</source>
        <extracomment>%1 is the help page&apos;s file, %2 on the next line the reason.</extracomment>
        <translation>無法開啟說明頁面：%1
%2</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The title of the box that says the help page could not be opened.</extracomment>
        <translation>說明</translation>
    </message>
    <message>
        <source>There is no such file, and none in %1 either.</source>
        <extracomment>%1 is the folder where the installed help page would be.</extracomment>
        <translation>沒有這個檔案，%1 中也沒有。</translation>
    </message>
    <message>
        <source>The desktop has no program to show it, or that program could not be started.</source>
        <translation>桌面沒有可顯示它的程式，或是該程式無法啟動。</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste</source>
        <extracomment>The title of the boxes that say a paste or a copy failed.</extracomment>
        <translation>貼上</translation>
    </message>
    <message>
        <source>The text is too long to paste: there is not enough memory for it. The expression was not changed.</source>
        <translation>文字太長，無法貼上：記憶體不足。運算式未變更。</translation>
    </message>
    <message>
        <source>The text could not be pasted: the program that holds the clipboard did not send it in time. Try again, or copy the text anew.</source>
        <translation>無法貼上文字：持有剪貼簿的程式未及時傳送。請再試一次，或重新複製文字。</translation>
    </message>
    <message>
        <source>The text could not be pasted: it is offered only in the character set %1, which this program cannot read.</source>
        <extracomment>%1 is the name of a character set, as the clipboard gave it (for example &quot;ebcdic-x&quot;).</extracomment>
        <translation>無法貼上文字：它只以字元集 %1 提供，本程式無法讀取該字元集。</translation>
    </message>
    <message>
        <source>The text is too long to copy: there is not enough memory for it. Nothing was copied.</source>
        <translation>文字太長，無法複製：記憶體不足。未複製任何內容。</translation>
    </message>
</context>
<context>
    <name>Press</name>
    <message>
        <source>Operator expected</source>
        <translation>缺少運算子</translation>
    </message>
    <message>
        <source>Operand expected</source>
        <translation>缺少運算元</translation>
    </message>
    <message>
        <source>Closing parenthesis without matching open parenthesis</source>
        <translation>右括號沒有對應的左括號</translation>
    </message>
    <message>
        <source>Closing parenthesis expected</source>
        <translation>缺少右括號</translation>
    </message>
    <message>
        <source>Operand contains multiple decimal points</source>
        <translation>運算元包含多個小數點</translation>
    </message>
    <message>
        <source>Invalid operand</source>
        <translation>無效的運算元</translation>
    </message>
    <message>
        <source>Open parenthesis expected</source>
        <translation>缺少左括號</translation>
    </message>
    <message>
        <source>Undefined symbol : &apos;%1&apos;</source>
        <extracomment>%1 is the name as the user typed it; the blank before the colon is part of the message.</extracomment>
        <translation>未定義的符號：「%1」</translation>
    </message>
    <message>
        <source>Unexpected character encountered</source>
        <translation>遇到非預期的字元</translation>
    </message>
    <message>
        <source>Can not calculate the expression</source>
        <extracomment>Shown in the Result box when an expression has no value (1/0, log(0)).</extracomment>
        <translation>無法計算此運算式</translation>
    </message>
    <message>
        <source>Character %1:  %2</source>
        <extracomment>The text of the Syntax Error box: %1 is the character&apos;s position in the expression, %2 the syntax message; two blanks follow the colon.</extracomment>
        <translation>第 %1 個字元：  %2</translation>
    </message>
    <message>
        <source>Syntax Error</source>
        <extracomment>The title of the box that names a syntax error.</extracomment>
        <translation>語法錯誤</translation>
    </message>
    <message>
        <source>The expression is illegal.</source>
        <extracomment>A character that no expression holds was typed; the box&apos;s title is Error.</extracomment>
        <translation>運算式無效。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Copy the result</source>
        <extracomment>The runner&apos;s action that copies the answer to the clipboard.</extracomment>
        <translation>複製結果</translation>
    </message>
    <message>
        <source>Open Tallywick</source>
        <extracomment>The runner&apos;s action that opens the calculator&apos;s window; Tallywick is its name.</extracomment>
        <translation>開啟 Tallywick</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>Result</source>
        <extracomment>The name of the notifications that speak each result, as the window&apos;s Result frame.</extracomment>
        <translation>結果</translation>
    </message>
    <message>
        <source>Expression</source>
        <extracomment>The name of the notifications that speak each edit, as the window&apos;s Expression label.</extracomment>
        <translation>運算式</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>The name of the About dialog&apos;s notifications, as the window&apos;s About button.</extracomment>
        <translation>關於</translation>
    </message>
    <message>
        <source>line break</source>
        <extracomment>A line break in the expression, as a screen reader names it.</extracomment>
        <translation>換行</translation>
    </message>
    <message>
        <source>%1 deleted</source>
        <extracomment>Backspace deleted the character %1 from the expression.</extracomment>
        <translation>已刪除 %1</translation>
    </message>
    <message>
        <source>cleared</source>
        <extracomment>Clear emptied the expression and the result.</extracomment>
        <translation>已清除</translation>
    </message>
    <message>
        <source>Expression empty</source>
        <extracomment>Undo or redo left the expression empty.</extracomment>
        <translation>運算式是空的</translation>
    </message>
    <message>
        <source>Character %1 selected: %2</source>
        <extracomment>A syntax error selected a character: %1 is its position in the expression, %2 the character.</extracomment>
        <translation>已選取第 %1 個字元：%2</translation>
    </message>
    <message>
        <source>Position %1, after the last character</source>
        <extracomment>A syntax error at the end of the expression: %1 is the position after its last character.</extracomment>
        <translation>位置 %1，在最後一個字元之後</translation>
    </message>
    <message>
        <source>Web address handed to the browser: %1</source>
        <extracomment>The About dialog&apos;s link was clicked: %1 is the web address.</extracomment>
        <translation>已將網址交給瀏覽器：%1</translation>
    </message>
    <message>
        <source>The desktop could not open %1</source>
        <extracomment>The desktop refused the About dialog&apos;s link: %1 is the web address.</extracomment>
        <translation>桌面無法開啟 %1</translation>
    </message>
</context>
<context>
    <name>frmF2</name>
    <message>
        <source>Free software, without warranty.</source>
        <extracomment>The About dialog&apos;s one-line notice.</extracomment>
        <translation>自由軟體，不提供任何擔保。</translation>
    </message>
    <message>
        <source>About Tallywick</source>
        <extracomment>The About dialog&apos;s title; Tallywick is the program&apos;s name.</extracomment>
        <translation>關於 Tallywick</translation>
    </message>
    <message>
        <source>O K</source>
        <extracomment>The About dialog&apos;s button that closes it, spelt with a blank between the letters; where the desktop&apos;s OK button has a word of its own, that word.</extracomment>
        <translation>確定</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The name a screen reader gives the About dialog&apos;s &quot;O K&quot; button.</extracomment>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>frmFunCal</name>
    <message>
        <source>Decimal point</source>
        <translation>小數點</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>次方</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>加</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>減</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>乘</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>除</translation>
    </message>
    <message>
        <source>Insert</source>
        <extracomment>The button that inserts the entry chosen in the function list into the expression.</extracomment>
        <translation>插入</translation>
    </message>
    <message>
        <source>Calculate</source>
        <extracomment>The button that works out the expression&apos;s value.</extracomment>
        <translation>計算</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>The button that clears the expression and the result.</extracomment>
        <translation>清除</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>The button that opens the About dialog.</extracomment>
        <translation>關於</translation>
    </message>
    <message>
        <source>B</source>
        <extracomment>The caption of the Backspace key, one letter on a key 21 pixels wide: the first letter of the language&apos;s word for Backspace, or an arrow pointing left.</extracomment>
        <translation>←</translation>
    </message>
    <message>
        <source>Backspace</source>
        <extracomment>The key that deletes the character before the cursor, as the keyboard&apos;s key.</extracomment>
        <translation>退格</translation>
    </message>
    <message>
        <source>Closing parenthesis</source>
        <translation>右括號</translation>
    </message>
    <message>
        <source>Opening parenthesis</source>
        <translation>左括號</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The button that opens the help page.</extracomment>
        <translation>說明</translation>
    </message>
    <message>
        <source>Expression</source>
        <extracomment>The label above the box where the expression is typed.</extracomment>
        <translation>運算式</translation>
    </message>
    <message>
        <source>Function</source>
        <extracomment>The label above the list of functions (sin, cos, log, ...).</extracomment>
        <translation>函式</translation>
    </message>
    <message>
        <source>Result</source>
        <extracomment>The title of the frame around the box that shows the value.</extracomment>
        <translation>結果</translation>
    </message>
</context>
</TS>

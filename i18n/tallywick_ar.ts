<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_EG">
<context>
    <name>Help</name>
    <message>
        <source>Error in command line syntax.</source>
        <translation>خطأ في صياغة سطر الأوامر.</translation>
    </message>
    <message>
        <source>One of the files passed on the command line did not exist.</source>
        <translation>أحد الملفات المُمرَّرة في سطر الأوامر غير موجود.</translation>
    </message>
    <message>
        <source>A required tool could not be found.</source>
        <translation>تعذّر العثور على أداة مطلوبة.</translation>
    </message>
    <message>
        <source>The action failed.</source>
        <translation>فشل الإجراء.</translation>
    </message>
    <message>
        <source>%1 ended abnormally.</source>
        <extracomment>%1 is the program that opens the help page (xdg-open).</extracomment>
        <translation>انتهى %1 بشكل غير طبيعي.</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2: %3</source>
        <extracomment>%1 is the program that opens the help page, %2 its exit status, %3 the reason.</extracomment>
        <translation>فشل %1 بحالة الخروج %2: %3</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <extracomment>%1 is the program that opens the help page, %2 Qt&apos;s reason.</extracomment>
        <translation>تعذّر تشغيل %1: %2</translation>
    </message>
    <message>
        <source>it gave no reason.</source>
        <extracomment>The program that opens the help page failed and said nothing.</extracomment>
        <translation>لم يذكر سببًا.</translation>
    </message>
    <message>
        <source>The help page could not be opened: %1
%2</source>
        <extracomment>%1 is the help page&apos;s file, %2 on the next line the reason.</extracomment>
        <translation>تعذّر فتح صفحة المساعدة: %1
%2</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The title of the box that says the help page could not be opened.</extracomment>
        <translation>مساعدة</translation>
    </message>
    <message>
        <source>There is no such file, and none in %1 either.</source>
        <extracomment>%1 is the folder where the installed help page would be.</extracomment>
        <translation>لا يوجد هذا الملف، ولا يوجد أيضًا في %1.</translation>
    </message>
    <message>
        <source>The desktop has no program to show it, or that program could not be started.</source>
        <translation>لا يوجد في سطح المكتب برنامج لعرضها، أو تعذّر تشغيل ذلك البرنامج.</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste</source>
        <extracomment>The title of the boxes that say a paste or a copy failed.</extracomment>
        <translation>لصق</translation>
    </message>
    <message>
        <source>The text is too long to paste: there is not enough memory for it. The expression was not changed.</source>
        <translation>النص أطول من أن يُلصق: لا تكفي الذاكرة له. لم يتغيّر التعبير.</translation>
    </message>
    <message>
        <source>The text could not be pasted: the program that holds the clipboard did not send it in time. Try again, or copy the text anew.</source>
        <translation>تعذّر لصق النص: لم يرسله البرنامج الذي يملك الحافظة في الوقت المناسب. حاول مجددًا، أو انسخ النص من جديد.</translation>
    </message>
    <message>
        <source>The text could not be pasted: it is offered only in the character set %1, which this program cannot read.</source>
        <extracomment>%1 is the name of a character set, as the clipboard gave it (for example &quot;ebcdic-x&quot;).</extracomment>
        <translation>تعذّر لصق النص: لا يُعرض إلا بمجموعة المحارف %1، ولا يستطيع هذا البرنامج قراءتها.</translation>
    </message>
    <message>
        <source>The text is too long to copy: there is not enough memory for it. Nothing was copied.</source>
        <translation>النص أطول من أن يُنسخ: لا تكفي الذاكرة له. لم يُنسخ شيء.</translation>
    </message>
</context>
<context>
    <name>Press</name>
    <message>
        <source>Operator expected</source>
        <translation>يُتوقّع عامل</translation>
    </message>
    <message>
        <source>Operand expected</source>
        <translation>يُتوقّع معامَل</translation>
    </message>
    <message>
        <source>Closing parenthesis without matching open parenthesis</source>
        <translation>قوس إغلاق دون قوس فتح مطابق</translation>
    </message>
    <message>
        <source>Closing parenthesis expected</source>
        <translation>يُتوقّع قوس إغلاق</translation>
    </message>
    <message>
        <source>Operand contains multiple decimal points</source>
        <translation>يحتوي المعامَل على أكثر من فاصلة عشرية</translation>
    </message>
    <message>
        <source>Invalid operand</source>
        <translation>معامَل غير صالح</translation>
    </message>
    <message>
        <source>Open parenthesis expected</source>
        <translation>يُتوقّع قوس فتح</translation>
    </message>
    <message>
        <source>Undefined symbol : &apos;%1&apos;</source>
        <extracomment>%1 is the name as the user typed it; the blank before the colon is part of the message.</extracomment>
        <translation>رمز غير معرَّف: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unexpected character encountered</source>
        <translation>صادف محرفًا غير متوقّع</translation>
    </message>
    <message>
        <source>Can not calculate the expression</source>
        <extracomment>Shown in the Result box when an expression has no value (1/0, log(0)).</extracomment>
        <translation>تعذّر حساب التعبير</translation>
    </message>
    <message>
        <source>Character %1:  %2</source>
        <extracomment>The text of the Syntax Error box: %1 is the character&apos;s position in the expression, %2 the syntax message; two blanks follow the colon.</extracomment>
        <translation>المحرف %1:  %2</translation>
    </message>
    <message>
        <source>Syntax Error</source>
        <extracomment>The title of the box that names a syntax error.</extracomment>
        <translation>خطأ في الصياغة</translation>
    </message>
    <message>
        <source>The expression is illegal.</source>
        <extracomment>A character that no expression holds was typed; the box&apos;s title is Error.</extracomment>
        <translation>التعبير غير صالح.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Copy the result</source>
        <extracomment>The runner&apos;s action that copies the answer to the clipboard.</extracomment>
        <translation>نسخ النتيجة</translation>
    </message>
    <message>
        <source>Open Tallywick</source>
        <extracomment>The runner&apos;s action that opens the calculator&apos;s window; Tallywick is its name.</extracomment>
        <translation>فتح Tallywick</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>Result</source>
        <extracomment>The name of the notifications that speak each result, as the window&apos;s Result frame.</extracomment>
        <translation>النتيجة</translation>
    </message>
    <message>
        <source>Expression</source>
        <extracomment>The name of the notifications that speak each edit, as the window&apos;s Expression label.</extracomment>
        <translation>التعبير</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>The name of the About dialog&apos;s notifications, as the window&apos;s About button.</extracomment>
        <translation>حول</translation>
    </message>
    <message>
        <source>line break</source>
        <extracomment>A line break in the expression, as a screen reader names it.</extracomment>
        <translation>سطر جديد</translation>
    </message>
    <message>
        <source>%1 deleted</source>
        <extracomment>Backspace deleted the character %1 from the expression.</extracomment>
        <translation>حُذف %1</translation>
    </message>
    <message>
        <source>cleared</source>
        <extracomment>Clear emptied the expression and the result.</extracomment>
        <translation>مُسح</translation>
    </message>
    <message>
        <source>Expression empty</source>
        <extracomment>Undo or redo left the expression empty.</extracomment>
        <translation>التعبير فارغ</translation>
    </message>
    <message>
        <source>Character %1 selected: %2</source>
        <extracomment>A syntax error selected a character: %1 is its position in the expression, %2 the character.</extracomment>
        <translation>حُدّد المحرف %1: %2</translation>
    </message>
    <message>
        <source>Position %1, after the last character</source>
        <extracomment>A syntax error at the end of the expression: %1 is the position after its last character.</extracomment>
        <translation>الموضع %1، بعد آخر محرف</translation>
    </message>
    <message>
        <source>Web address handed to the browser: %1</source>
        <extracomment>The About dialog&apos;s link was clicked: %1 is the web address.</extracomment>
        <translation>سُلّم عنوان الويب إلى المتصفح: %1</translation>
    </message>
    <message>
        <source>The desktop could not open %1</source>
        <extracomment>The desktop refused the About dialog&apos;s link: %1 is the web address.</extracomment>
        <translation>تعذّر على سطح المكتب فتح %1</translation>
    </message>
</context>
<context>
    <name>frmF2</name>
    <message>
        <source>Free software, without warranty.</source>
        <extracomment>The About dialog&apos;s one-line notice.</extracomment>
        <translation>برمجيات حرة، دون ضمان.</translation>
    </message>
    <message>
        <source>About Tallywick</source>
        <extracomment>The About dialog&apos;s title; Tallywick is the program&apos;s name.</extracomment>
        <translation>حول Tallywick</translation>
    </message>
    <message>
        <source>O K</source>
        <extracomment>The About dialog&apos;s button that closes it, spelt with a blank between the letters; where the desktop&apos;s OK button has a word of its own, that word.</extracomment>
        <translation>حسنًا</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The name a screen reader gives the About dialog&apos;s &quot;O K&quot; button.</extracomment>
        <translation>حسنًا</translation>
    </message>
</context>
<context>
    <name>frmFunCal</name>
    <message>
        <source>Decimal point</source>
        <translation>الفاصلة العشرية</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>أس</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>زائد</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>ناقص</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>ضرب</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>قسمة</translation>
    </message>
    <message>
        <source>Insert</source>
        <extracomment>The button that inserts the entry chosen in the function list into the expression.</extracomment>
        <translation>تضمين</translation>
    </message>
    <message>
        <source>Calculate</source>
        <extracomment>The button that works out the expression&apos;s value.</extracomment>
        <translation>احسب</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>The button that clears the expression and the result.</extracomment>
        <translation>مسح</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>The button that opens the About dialog.</extracomment>
        <translation>حول</translation>
    </message>
    <message>
        <source>B</source>
        <extracomment>The caption of the Backspace key, one letter on a key 21 pixels wide: the first letter of the language&apos;s word for Backspace, or an arrow pointing left.</extracomment>
        <translation>←</translation>
    </message>
    <message>
        <source>Backspace</source>
        <extracomment>The key that deletes the character before the cursor, as the keyboard&apos;s key.</extracomment>
        <translation>مسح للخلف</translation>
    </message>
    <message>
        <source>Closing parenthesis</source>
        <translation>قوس إغلاق</translation>
    </message>
    <message>
        <source>Opening parenthesis</source>
        <translation>قوس فتح</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The button that opens the help page.</extracomment>
        <translation>مساعدة</translation>
    </message>
    <message>
        <source>Expression</source>
        <extracomment>The label above the box where the expression is typed.</extracomment>
        <translation>التعبير</translation>
    </message>
    <message>
        <source>Function</source>
        <extracomment>The label above the list of functions (sin, cos, log, ...).</extracomment>
        <translation>الدالة</translation>
    </message>
    <message>
        <source>Result</source>
        <extracomment>The title of the frame around the box that shows the value.</extracomment>
        <translation>النتيجة</translation>
    </message>
</context>
</TS>

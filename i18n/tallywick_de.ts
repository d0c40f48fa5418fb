<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Help</name>
    <message>
        <source>Error in command line syntax.</source>
        <translation>Fehler in der Syntax der Befehlszeile.</translation>
    </message>
    <message>
        <source>One of the files passed on the command line did not exist.</source>
        <translation>Eine der in der Befehlszeile übergebenen Dateien existiert nicht.</translation>
    </message>
    <message>
        <source>A required tool could not be found.</source>
        <translation>Ein benötigtes Programm wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The action failed.</source>
        <translation>Die Aktion ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>%1 ended abnormally.</source>
        <extracomment>%1 is the program that opens the help page (xdg-open).</extracomment>
        <translation>%1 wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2: %3</source>
        <extracomment>%1 is the program that opens the help page, %2 its exit status, %3 the reason.</extracomment>
        <translation>%1 ist mit dem Exit-Status %2 fehlgeschlagen: %3</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <extracomment>%1 is the program that opens the help page, %2 Qt&apos;s reason.</extracomment>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>it gave no reason.</source>
        <extracomment>The program that opens the help page failed and said nothing.</extracomment>
        <translation>ohne Angabe eines Grundes.</translation>
    </message>
    <message>
        <source>The help page could not be opened: %1
%2</source>
        <extracomment>%1 is the help page&apos;s file, %2 on the next line the reason.</extracomment>
        <translation>Die Hilfeseite konnte nicht geöffnet werden: %1
%2</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The title of the box that says the help page could not be opened.</extracomment>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>There is no such file, and none in %1 either.</source>
        <extracomment>%1 is the folder where the installed help page would be.</extracomment>
        <translation>Diese Datei gibt es nicht, und auch in %1 ist keine.</translation>
    </message>
    <message>
        <source>The desktop has no program to show it, or that program could not be started.</source>
        <translation>Die Arbeitsumgebung hat kein Programm, das sie anzeigen kann, oder es konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste</source>
        <extracomment>The title of the boxes that say a paste or a copy failed.</extracomment>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>The text is too long to paste: there is not enough memory for it. The expression was not changed.</source>
        <translation>Der Text ist zu lang zum Einfügen: Dafür reicht der Speicher nicht. Der Ausdruck wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The text could not be pasted: the program that holds the clipboard did not send it in time. Try again, or copy the text anew.</source>
        <translation>Der Text konnte nicht eingefügt werden: Das Programm, dem die Zwischenablage gehört, hat ihn nicht rechtzeitig gesendet. Versuchen Sie es erneut, oder kopieren Sie den Text noch einmal.</translation>
    </message>
    <message>
        <source>The text could not be pasted: it is offered only in the character set %1, which this program cannot read.</source>
        <extracomment>%1 is the name of a character set, as the clipboard gave it (for example &quot;ebcdic-x&quot;).</extracomment>
        <translation>Der Text konnte nicht eingefügt werden: Er wird nur im Zeichensatz %1 angeboten, den dieses Programm nicht lesen kann.</translation>
    </message>
    <message>
        <source>The text is too long to copy: there is not enough memory for it. Nothing was copied.</source>
        <translation>Der Text ist zu lang zum Kopieren: Dafür reicht der Speicher nicht. Es wurde nichts kopiert.</translation>
    </message>
</context>
<context>
    <name>Press</name>
    <message>
        <source>Operator expected</source>
        <translation>Operator erwartet</translation>
    </message>
    <message>
        <source>Operand expected</source>
        <translation>Operand erwartet</translation>
    </message>
    <message>
        <source>Closing parenthesis without matching open parenthesis</source>
        <translation>Schließende Klammer ohne passende öffnende Klammer</translation>
    </message>
    <message>
        <source>Closing parenthesis expected</source>
        <translation>Schließende Klammer erwartet</translation>
    </message>
    <message>
        <source>Operand contains multiple decimal points</source>
        <translation>Operand enthält mehrere Dezimalpunkte</translation>
    </message>
    <message>
        <source>Invalid operand</source>
        <translation>Ungültiger Operand</translation>
    </message>
    <message>
        <source>Open parenthesis expected</source>
        <translation>Öffnende Klammer erwartet</translation>
    </message>
    <message>
        <source>Undefined symbol : &apos;%1&apos;</source>
        <extracomment>%1 is the name as the user typed it; the blank before the colon is part of the message.</extracomment>
        <translation>Unbekanntes Symbol: „%1“</translation>
    </message>
    <message>
        <source>Unexpected character encountered</source>
        <translation>Unerwartetes Zeichen gefunden</translation>
    </message>
    <message>
        <source>Can not calculate the expression</source>
        <extracomment>Shown in the Result box when an expression has no value (1/0, log(0)).</extracomment>
        <translation>Der Ausdruck kann nicht berechnet werden</translation>
    </message>
    <message>
        <source>Character %1:  %2</source>
        <extracomment>The text of the Syntax Error box: %1 is the character&apos;s position in the expression, %2 the syntax message; two blanks follow the colon.</extracomment>
        <translation>Zeichen %1:  %2</translation>
    </message>
    <message>
        <source>Syntax Error</source>
        <extracomment>The title of the box that names a syntax error.</extracomment>
        <translation>Syntaxfehler</translation>
    </message>
    <message>
        <source>The expression is illegal.</source>
        <extracomment>A character that no expression holds was typed; the box&apos;s title is Error.</extracomment>
        <translation>Der Ausdruck ist ungültig.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>Search</name>
    <message>
        <source>Copy the result</source>
        <extracomment>The runner&apos;s action that copies the answer to the clipboard.</extracomment>
        <translation>Ergebnis kopieren</translation>
    </message>
    <message>
        <source>Open Tallywick</source>
        <extracomment>The runner&apos;s action that opens the calculator&apos;s window; Tallywick is its name.</extracomment>
        <translation>Tallywick öffnen</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>Result</source>
        <extracomment>The name of the notifications that speak each result, as the window&apos;s Result frame.</extracomment>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Expression</source>
        <extracomment>The name of the notifications that speak each edit, as the window&apos;s Expression label.</extracomment>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>The name of the About dialog&apos;s notifications, as the window&apos;s About button.</extracomment>
        <translation>Info</translation>
    </message>
    <message>
        <source>line break</source>
        <extracomment>A line break in the expression, as a screen reader names it.</extracomment>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>%1 deleted</source>
        <extracomment>Backspace deleted the character %1 from the expression.</extracomment>
        <translation>%1 gelöscht</translation>
    </message>
    <message>
        <source>cleared</source>
        <extracomment>Clear emptied the expression and the result.</extracomment>
        <translation>geleert</translation>
    </message>
    <message>
        <source>Expression empty</source>
        <extracomment>Undo or redo left the expression empty.</extracomment>
        <translation>Ausdruck leer</translation>
    </message>
    <message>
        <source>Character %1 selected: %2</source>
        <extracomment>A syntax error selected a character: %1 is its position in the expression, %2 the character.</extracomment>
        <translation>Zeichen %1 ausgewählt: %2</translation>
    </message>
    <message>
        <source>Position %1, after the last character</source>
        <extracomment>A syntax error at the end of the expression: %1 is the position after its last character.</extracomment>
        <translation>Position %1, nach dem letzten Zeichen</translation>
    </message>
    <message>
        <source>Web address handed to the browser: %1</source>
        <extracomment>The About dialog&apos;s link was clicked: %1 is the web address.</extracomment>
        <translation>Webadresse an den Browser übergeben: %1</translation>
    </message>
    <message>
        <source>The desktop could not open %1</source>
        <extracomment>The desktop refused the About dialog&apos;s link: %1 is the web address.</extracomment>
        <translation>Die Arbeitsumgebung konnte %1 nicht öffnen</translation>
    </message>
</context>
<context>
    <name>frmF2</name>
    <message>
        <source>Free software, without warranty.</source>
        <extracomment>The About dialog&apos;s one-line notice.</extracomment>
        <translation>Freie Software, ohne Gewähr.</translation>
    </message>
    <message>
        <source>About Tallywick</source>
        <extracomment>The About dialog&apos;s title; Tallywick is the program&apos;s name.</extracomment>
        <translation>Über Tallywick</translation>
    </message>
    <message>
        <source>O K</source>
        <extracomment>The About dialog&apos;s button that closes it, spelt with a blank between the letters; where the desktop&apos;s OK button has a word of its own, that word.</extracomment>
        <translation>O K</translation>
    </message>
    <message>
        <source>OK</source>
        <extracomment>The name a screen reader gives the About dialog&apos;s &quot;O K&quot; button.</extracomment>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>frmFunCal</name>
    <message>
        <source>Decimal point</source>
        <translation>Dezimalpunkt</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Potenz</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Minus</source>
        <translation>Minus</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Mal</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Geteilt durch</translation>
    </message>
    <message>
        <source>Insert</source>
        <extracomment>The button that inserts the entry chosen in the function list into the expression.</extracomment>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Calculate</source>
        <extracomment>The button that works out the expression&apos;s value.</extracomment>
        <translation>Rechnen</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>The button that clears the expression and the result.</extracomment>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>The button that opens the About dialog.</extracomment>
        <translation>Info</translation>
    </message>
    <message>
        <source>B</source>
        <extracomment>The caption of the Backspace key, one letter on a key 21 pixels wide: the first letter of the language&apos;s word for Backspace, or an arrow pointing left.</extracomment>
        <translation>←</translation>
    </message>
    <message>
        <source>Backspace</source>
        <extracomment>The key that deletes the character before the cursor, as the keyboard&apos;s key.</extracomment>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Closing parenthesis</source>
        <translation>Schließende Klammer</translation>
    </message>
    <message>
        <source>Opening parenthesis</source>
        <translation>Öffnende Klammer</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The button that opens the help page.</extracomment>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Expression</source>
        <extracomment>The label above the box where the expression is typed.</extracomment>
        <translation>Ausdruck</translation>
    </message>
    <message>
        <source>Function</source>
        <extracomment>The label above the list of functions (sin, cos, log, ...).</extracomment>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Result</source>
        <extracomment>The title of the frame around the box that shows the value.</extracomment>
        <translation>Ergebnis</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>TEdit</name>
    <message numerus="yes">
        <source>Текст в поле «%1» длиннее %n знаков: он не прочитан.</source>
        <translation>
            <numerusform>Текст в поле «%1» длиннее %n знака: он не прочитан.</numerusform>
            <numerusform>Текст в поле «%1» длиннее %n знаков: он не прочитан.</numerusform>
            <numerusform>Текст в поле «%1» длиннее %n знаков: он не прочитан.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message numerus="yes">
        <source>Недостаточно памяти для таблицы из %n строк: ей нужно около %1 МБ, а доступно %2 МБ. Увеличьте шаг h или сузьте отрезок [a; b].</source>
        <translation>
            <numerusform>Недостаточно памяти для таблицы из %n строки: ей нужно около %1 МБ, а доступно %2 МБ. Увеличьте шаг h или сузьте отрезок [a; b].</numerusform>
            <numerusform>Недостаточно памяти для таблицы из %n строк: ей нужно около %1 МБ, а доступно %2 МБ. Увеличьте шаг h или сузьте отрезок [a; b].</numerusform>
            <numerusform>Недостаточно памяти для таблицы из %n строк: ей нужно около %1 МБ, а доступно %2 МБ. Увеличьте шаг h или сузьте отрезок [a; b].</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n строк</source>
        <translation>
            <numerusform>%n строка</numerusform>
            <numerusform>%n строки</numerusform>
            <numerusform>%n строк</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1. Таблица: %n строк. В окне x показан с одним десятичным знаком; здесь — кратчайшей записью своего числа одинарной точности, чтобы соседние строки читались различными.</source>
        <translation>
            <numerusform>%1. Таблица: %n строка. В окне x показан с одним десятичным знаком; здесь — кратчайшей записью своего числа одинарной точности, чтобы соседние строки читались различными.</numerusform>
            <numerusform>%1. Таблица: %n строки. В окне x показан с одним десятичным знаком; здесь — кратчайшей записью своего числа одинарной точности, чтобы соседние строки читались различными.</numerusform>
            <numerusform>%1. Таблица: %n строк. В окне x показан с одним десятичным знаком; здесь — кратчайшей записью своего числа одинарной точности, чтобы соседние строки читались различными.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>В отчёте «%1» нет копии таблицы: её несут отчёты до %n строк. Проверьте файл CSV этой таблицы.</source>
        <translation>
            <numerusform>В отчёте «%1» нет копии таблицы: её несут отчёты до %n строки. Проверьте файл CSV этой таблицы.</numerusform>
            <numerusform>В отчёте «%1» нет копии таблицы: её несут отчёты до %n строк. Проверьте файл CSV этой таблицы.</numerusform>
            <numerusform>В отчёте «%1» нет копии таблицы: её несут отчёты до %n строк. Проверьте файл CSV этой таблицы.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message numerus="yes">
        <source>Y(x) и S(x) в %n точках, x от %1 до %2</source>
        <translation>
            <numerusform>Y(x) и S(x) в %n точке, x от %1 до %2</numerusform>
            <numerusform>Y(x) и S(x) в %n точках, x от %1 до %2</numerusform>
            <numerusform>Y(x) и S(x) в %n точках, x от %1 до %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>S(x) за краем шкалы в %n точках</source>
        <translation>
            <numerusform>S(x) за краем шкалы в %n точке</numerusform>
            <numerusform>S(x) за краем шкалы в %n точках</numerusform>
            <numerusform>S(x) за краем шкалы в %n точках</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>S(x) не конечна в %n точках</source>
        <translation>
            <numerusform>S(x) не конечна в %n точке</numerusform>
            <numerusform>S(x) не конечна в %n точках</numerusform>
            <numerusform>S(x) не конечна в %n точках</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>точно 0 в %n точках</source>
        <translation>
            <numerusform>точно 0 в %n точке</numerusform>
            <numerusform>точно 0 в %n точках</numerusform>
            <numerusform>точно 0 в %n точках</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>бесконечна в %n точках</source>
        <translation>
            <numerusform>бесконечна в %n точке</numerusform>
            <numerusform>бесконечна в %n точках</numerusform>
            <numerusform>бесконечна в %n точках</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>не число в %n точках</source>
        <translation>
            <numerusform>не число в %n точке</numerusform>
            <numerusform>не число в %n точках</numerusform>
            <numerusform>не число в %n точках</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>последний x = %1, а не %2: каждое из %n сложений h округлено до одинарной точности</source>
        <translation>
            <numerusform>последний x = %1, а не %2: каждое из %n сложения h округлено до одинарной точности</numerusform>
            <numerusform>последний x = %1, а не %2: каждое из %n сложений h округлено до одинарной точности</numerusform>
            <numerusform>последний x = %1, а не %2: каждое из %n сложений h округлено до одинарной точности</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>в %n точках точная сумма не досчитана до конца</source>
        <translation>
            <numerusform>в %n точке точная сумма не досчитана до конца</numerusform>
            <numerusform>в %n точках точная сумма не досчитана до конца</numerusform>
            <numerusform>в %n точках точная сумма не досчитана до конца</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message numerus="yes">
        <source>x получен из a %n сложениями h, каждое округлено до одинарной точности; от a + %1·h (точных a и h) он отстоит на %2.</source>
        <translation>
            <numerusform>x получен из a %n сложением h, округлённым до одинарной точности; от a + %1·h (точных a и h) он отстоит на %2.</numerusform>
            <numerusform>x получен из a %n сложениями h, каждое округлено до одинарной точности; от a + %1·h (точных a и h) он отстоит на %2.</numerusform>
            <numerusform>x получен из a %n сложениями h, каждое округлено до одинарной точности; от a + %1·h (точных a и h) он отстоит на %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message numerus="yes">
        <source>Совпадает: файл «%1» — та же таблица, %n строк.</source>
        <translation>
            <numerusform>Совпадает: файл «%1» — та же таблица, %n строка.</numerusform>
            <numerusform>Совпадает: файл «%1» — та же таблица, %n строки.</numerusform>
            <numerusform>Совпадает: файл «%1» — та же таблица, %n строк.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Не совпадает: в файле «%1» различий: %n.</source>
        <translation>
            <numerusform>Не совпадает: в файле «%1» различий: %n.</numerusform>
            <numerusform>Не совпадает: в файле «%1» различий: %n.</numerusform>
            <numerusform>Не совпадает: в файле «%1» различий: %n.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Ниже первые %n различий.</source>
        <translation>
            <numerusform>Ниже первое %n различие.</numerusform>
            <numerusform>Ниже первые %n различия.</numerusform>
            <numerusform>Ниже первые %n различий.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TReport</name>
    <message numerus="yes">
        <source>… пропущено %n строк …</source>
        <translation>
            <numerusform>… пропущена %n строка …</numerusform>
            <numerusform>… пропущено %n строки …</numerusform>
            <numerusform>… пропущено %n строк …</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TStringGrid</name>
    <message numerus="yes">
        <source>%n строк</source>
        <translation>
            <numerusform>%n строка</numerusform>
            <numerusform>%n строки</numerusform>
            <numerusform>%n строк</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WriteUp</name>
    <message numerus="yes">
        <source>Не испробованы ветви: %1.</source>
        <translation>
            <numerusform>Не испробована ветвь: %1.</numerusform>
            <numerusform>Не испробованы ветви: %1.</numerusform>
            <numerusform>Не испробованы ветви: %1.</numerusform>
        </translation>
    </message>
</context>
</TS>

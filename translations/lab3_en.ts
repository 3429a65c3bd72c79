<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>About</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt;, версия %2&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;%1&lt;/b&gt;, version %2&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Ветвления и степенные ряды: упражнения по вычислениям с плавающей точкой.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Branches and power series: exercises in floating-point computing.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Свободная программа: GNU GPL версии 3 или более поздней. Исходный текст распространяется с ней: пакет исходных текстов (apt source %1).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Free software under the GNU GPL, version 3 or later. Its source code is one command away: apt source %1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Построена на Qt %1 (%2), %3.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Built on Qt %1 (%2), %3.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>Branch</name>
    <message>
        <source>Нет значения!</source>
        <translation>No value!</translation>
    </message>
</context>
<context>
    <name>CaughtException</name>
    <message>
        <source>Недостаточно памяти для этой операции: закройте другие программы и повторите.</source>
        <translation>Not enough memory for this operation: close other programs and try again.</translation>
    </message>
    <message>
        <source>Системе не хватило ресурсов для этой операции (потоков или памяти): закройте другие программы и повторите.</source>
        <translation>The system ran out of resources for this operation (threads or memory): close other programs and try again.</translation>
    </message>
    <message>
        <source>Операция прервана системной ошибкой %1.</source>
        <translation>The operation was stopped by system error %1.</translation>
    </message>
    <message>
        <source>Операция прервана внутренней ошибкой программы: %1.</source>
        <translation>The operation was stopped by an internal error of the program: %1.</translation>
    </message>
</context>
<context>
    <name>GridCsv</name>
    <message>
        <source>Не удалось сохранить таблицу в файл «%1»: %2.</source>
        <translation>The table could not be saved to the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Сохранить таблицу как CSV</source>
        <translation>Save the table as CSV</translation>
    </message>
    <message>
        <source>таблица.csv</source>
        <translation>table.csv</translation>
    </message>
    <message>
        <source>Таблицы CSV, как показаны (*.csv)</source>
        <translation>CSV tables, as shown (*.csv)</translation>
    </message>
    <message>
        <source>Таблицы CSV, все цифры значений (*.csv)</source>
        <translation>CSV tables, every digit of the values (*.csv)</translation>
    </message>
</context>
<context>
    <name>Numbers</name>
    <message>
        <source>не число</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>Поле «%1»: здесь дробную часть отделяет запятая (0,5), а не точка.</source>
        <translation>Field “%1”: here a comma separates the fraction (0,5), not a point.</translation>
    </message>
    <message>
        <source>Поле «%1»: здесь дробную часть отделяет точка (0.5), а не запятая.</source>
        <translation>Field “%1”: here a point separates the fraction (0.5), not a comma.</translation>
    </message>
    <message>
        <source>Поле «%1»: здесь дробную часть отделяет «%2» (0%25), а не точка.</source>
        <translation>Field “%1”: here “%2” separates the fraction (0%25), not a point.</translation>
    </message>
    <message>
        <source>Поле «%1»: здесь дробную часть отделяет «%2» (0%25), а не запятая.</source>
        <translation>Field “%1”: here “%2” separates the fraction (0%25), not a comma.</translation>
    </message>
    <message>
        <source>Поле «%1».</source>
        <translation>Field “%1”.</translation>
    </message>
    <message>
        <source>Поле «%1» пустое.</source>
        <translation>Field “%1” is empty.</translation>
    </message>
    <message>
        <source>«%1» не является числом.</source>
        <translation>“%1” is not a number.</translation>
    </message>
    <message>
        <source>«%1» не является числом одинарной точности: его модуль больше %2.</source>
        <translation>“%1” is not a single-precision number: its magnitude is greater than %2.</translation>
    </message>
    <message>
        <source>«%1» не является целым числом от -2147483648 до 2147483647.</source>
        <translation>“%1” is not a whole number from -2147483648 to 2147483647.</translation>
    </message>
    <message>
        <source>Поле «%1»: цифры здесь не делят на группы: пишите 1000%25.</source>
        <translation>Field “%1”: digits are not grouped here: write 1000%25.</translation>
    </message>
</context>
<context>
    <name>OpenDialog</name>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2.</source>
        <translation>Could not read the file “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>ЛР№3</source>
        <translation>Lab 3</translation>
    </message>
</context>
<context>
    <name>ReportPlots</name>
    <message>
        <source>Те же S(k) в двойной точности и точно</source>
        <translation>The same S(k) in double precision and exactly</translation>
    </message>
</context>
<context>
    <name>SaveDialog</name>
    <message>
        <source>Файл «%1» уже существует. Заменить его?</source>
        <translation>The file “%1” already exists. Replace it?</translation>
    </message>
</context>
<context>
    <name>SaveFailure</name>
    <message>
        <source>папки «%1» нет</source>
        <translation>there is no folder “%1”</translation>
    </message>
    <message>
        <source>диск «%1» открыт только для чтения</source>
        <translation>the disk “%1” is read-only</translation>
    </message>
    <message>
        <source>нет права записи в «%1»</source>
        <translation>no permission to write to “%1”</translation>
    </message>
    <message>
        <source>на диске «%1» не хватило места: файлу нужно не меньше %2 КБ, а свободно %3 КБ</source>
        <translation>the disk “%1” has too little room: the file needs at least %2 KB, and %3 KB are free</translation>
    </message>
</context>
<context>
    <name>Series</name>
    <message>
        <source>Слишком долгий расчёт: при n = %1 ряд для этих x требует больше %2 слагаемых. Уменьшите n или сузьте отрезок [a; b].</source>
        <translation>This calculation is too long: with n = %1 the series for these x needs more than %2 terms. Decrease n or narrow the interval [a; b].</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Не удалось сохранить настройки в файл «%1».</source>
        <translation>Could not save the settings to the file “%1”.</translation>
    </message>
</context>
<context>
    <name>Steps</name>
    <message>
        <source>Слишком много строк: больше %1, столько таблица не вмещает. Увеличьте шаг h или сузьте отрезок [a; b].</source>
        <translation>Too many rows: the table holds at most %1. Increase the step h or narrow the interval [a; b].</translation>
    </message>
    <message>
        <source>Шаг h должен быть больше нуля: иначе x никогда не дойдёт до b.</source>
        <translation>The step h must be greater than zero: otherwise x never reaches b.</translation>
    </message>
    <message>
        <source>Шаг h слишком мал: при x = %1 сумма x + h в одинарной точности равна x, и x не дойдёт до b.</source>
        <translation>The step h is too small: at x = %1 the sum x + h in single precision equals x, and x does not reach b.</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Qt не может продолжать работу после этого сбоя: программа закрывается, сохранённые файлы не изменены.</source>
        <translation>Qt cannot continue after this failure, so the program will close. Files already saved are unchanged.</translation>
    </message>
</context>
<context>
    <name>TEdit</name>
    <message numerus="yes">
        <source>Текст в поле «%1» длиннее %n знаков: он не прочитан.</source>
        <translation>
            <numerusform>The text in the box “%1” is longer than %n character: it was not read.</numerusform>
            <numerusform>The text in the box “%1” is longer than %n characters: it was not read.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm</name>
    <message>
        <source>Окно «%1»: обработчик «%2» из макета не найден.</source>
        <translation>Window “%1”: the handler “%2” named in the layout is not found.</translation>
    </message>
    <message>
        <source>Окно «%1»: обработчик «%2» не привязан ни к одному событию макета.</source>
        <translation>Window “%1”: the handler “%2” is bound to no event of the layout.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Задача № 1. Ветвления.</source>
        <translation>Task 1. Branches.</translation>
    </message>
    <message>
        <source>Ответ: rez = </source>
        <translation>Answer: rez = </translation>
    </message>
    <message>
        <source>Вычислить</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Ответ: rez =</source>
        <translation>Answer: rez =</translation>
    </message>
    <message>
        <source>Номер ветви: </source>
        <translation>Branch number: </translation>
    </message>
    <message>
        <source>Номер ветви:</source>
        <translation>Branch number:</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Задача № 3.</source>
        <translation>Task 3.</translation>
    </message>
    <message>
        <source>Вычислить</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Таблица Y(x) и S(x)</source>
        <translation>Table of Y(x) and S(x)</translation>
    </message>
    <message numerus="yes">
        <source>Недостаточно памяти для таблицы из %n строк: ей нужно около %1 МБ, а доступно %2 МБ. Увеличьте шаг h или сузьте отрезок [a; b].</source>
        <translation>
            <numerusform>Not enough memory for a table of %n row: it needs about %1 MB, and %2 MB are available. Increase the step h or narrow the interval [a; b].</numerusform>
            <numerusform>Not enough memory for a table of %n rows: it needs about %1 MB, and %2 MB are available. Increase the step h or narrow the interval [a; b].</numerusform>
        </translation>
    </message>
    <message>
        <source>Строк: %1 из %2</source>
        <translation>Rows: %1 of %2</translation>
    </message>
    <message>
        <source>Слагаемых: %1</source>
        <translation>Terms: %1</translation>
    </message>
    <message>
        <source>Осталось около %1 с</source>
        <translation>About %1 s left</translation>
    </message>
    <message>
        <source>График…</source>
        <translation>Plot…</translation>
    </message>
    <message>
        <source>Сходимость в строке…</source>
        <translation>Convergence of this row…</translation>
    </message>
    <message>
        <source>Недостаточно памяти для этой операции: закройте другие программы или уменьшите таблицу (увеличьте шаг h или сузьте отрезок [a; b]).</source>
        <translation>Not enough memory for this operation: close other programs or make the table smaller (increase the step h or narrow the interval [a; b]).</translation>
    </message>
    <message numerus="yes">
        <source>%n строк</source>
        <translation>
            <numerusform>%n row</numerusform>
            <numerusform>%n rows</numerusform>
        </translation>
    </message>
    <message>
        <source>Отчёт в PDF…</source>
        <translation>Report as PDF…</translation>
    </message>
    <message>
        <source>Печать отчёта…</source>
        <translation>Print the report…</translation>
    </message>
    <message>
        <source>%1, версия %2: отчёт</source>
        <translation>%1 report, version %2</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save the report</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Почему сумма останавливается…</source>
        <translation>Why the sum stops…</translation>
    </message>
    <message>
        <source>&amp;Таблица</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ЛР3_таблица</source>
        <translation>Lab3_table</translation>
    </message>
    <message>
        <source>Титульный лист и выводы…</source>
        <translation>Title Page and Conclusions…</translation>
    </message>
    <message>
        <source>Проверить таблицу студента…</source>
        <translation>Check a Student’s Table…</translation>
    </message>
    <message>
        <source>Задача 3: таблица</source>
        <translation>Task 3: the table</translation>
    </message>
    <message numerus="yes">
        <source>%1. Таблица: %n строк. В окне x показан с одним десятичным знаком; здесь — кратчайшей записью своего числа одинарной точности, чтобы соседние строки читались различными.</source>
        <translation>
            <numerusform>%1. Table: %n row. The window shows x with one decimal; here each x is given as the shortest text of its single-precision number, so that neighbouring rows read apart.</numerusform>
            <numerusform>%1. Table: %n rows. The window shows x with one decimal; here each x is given as the shortest text of its single-precision number, so that neighbouring rows read apart.</numerusform>
        </translation>
    </message>
    <message>
        <source>ЛР3</source>
        <translation>Lab3</translation>
    </message>
    <message>
        <source>Сначала вычислите таблицу с входными данными студента: файл сравнивается с ней.</source>
        <translation>First calculate the table with the student’s inputs: the file is compared with it.</translation>
    </message>
    <message>
        <source>Проверить таблицу студента</source>
        <translation>Check a Student’s Table</translation>
    </message>
    <message>
        <source>Таблицы CSV и отчёты PDF (*.csv *.pdf)</source>
        <translation>CSV tables and PDF reports (*.csv *.pdf)</translation>
    </message>
    <message>
        <source>«%1» — не отчёт программы: в нём нет входных данных таблицы.</source>
        <translation>“%1” is not a report of the program: it holds no inputs of a table.</translation>
    </message>
    <message>
        <source>Отчёт «%1» — о таблице при %2, а в окне таблица при %3: введите входные данные отчёта и нажмите «Вычислить».</source>
        <translation>The report “%1” is of the table for %2, and the window shows the table for %3: type the report’s inputs and press “Calculate”.</translation>
    </message>
    <message numerus="yes">
        <source>В отчёте «%1» нет копии таблицы: её несут отчёты до %n строк. Проверьте файл CSV этой таблицы.</source>
        <translation>
            <numerusform>The report “%1” carries no copy of its table: reports carry one up to %n row. Check the table’s CSV file.</numerusform>
            <numerusform>The report “%1” carries no copy of its table: reports carry one up to %n rows. Check the table’s CSV file.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>О программе…</source>
        <translation>About…</translation>
    </message>
    <message>
        <source>Ход расчёта:</source>
        <translation>Progress:</translation>
    </message>
    <message>
        <source>Остановлено: таблица не изменилась.</source>
        <translation>Stopped: the table is unchanged.</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>График</source>
        <translation>Plot</translation>
    </message>
    <message>
        <source>n, логарифмическая шкала</source>
        <translation>n, logarithmic scale</translation>
    </message>
    <message>
        <source>при |x| = 1 ряд сходится медленно</source>
        <translation>at |x| = 1 the series converges slowly</translation>
    </message>
    <message>
        <source>при |x| &gt; 1 ряд расходится, а в таблице |x| доходит до %1</source>
        <translation>at |x| &gt; 1 the series diverges, and in the table |x| reaches %1</translation>
    </message>
    <message>
        <source>при |x| &gt; 1 ряд расходится</source>
        <translation>at |x| &gt; 1 the series diverges</translation>
    </message>
    <message>
        <source>ряд расходится: с k = %1 сумма не конечна</source>
        <translation>the series diverges: from k = %1 on the sum is not finite</translation>
    </message>
    <message>
        <source>показаны суммы до k = %1, остальные ещё вычисляются</source>
        <translation>sums up to k = %1 are shown, the rest are still being computed</translation>
    </message>
    <message>
        <source>n = %1: ни одного слагаемого, S = 0</source>
        <translation>n = %1: not a single term, S = 0</translation>
    </message>
    <message>
        <source>сумма ещё меняется на последнем слагаемом, k = %1</source>
        <translation>the sum still changes at the last term, k = %1</translation>
    </message>
    <message>
        <source>S(x) за краем шкалы</source>
        <translation>S(x) beyond the scale</translation>
    </message>
    <message>
        <source>S(x): не число</source>
        <translation>S(x): not a number</translation>
    </message>
    <message>
        <source>|Y(x) − S(x)|: не число</source>
        <translation>|Y(x) − S(x)|: not a number</translation>
    </message>
    <message numerus="yes">
        <source>Y(x) и S(x) в %n точках, x от %1 до %2</source>
        <translation>
            <numerusform>Y(x) and S(x) at %n point, x from %1 to %2</numerusform>
            <numerusform>Y(x) and S(x) at %n points, x from %1 to %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>S(x) за краем шкалы в %n точках</source>
        <translation>
            <numerusform>S(x) beyond the scale at %n point</numerusform>
            <numerusform>S(x) beyond the scale at %n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>S(x) не конечна в %n точках</source>
        <translation>
            <numerusform>S(x) not finite at %n point</numerusform>
            <numerusform>S(x) not finite at %n points</numerusform>
        </translation>
    </message>
    <message>
        <source>наибольшая |Y(x) − S(x)| = %1 при x = %2</source>
        <translation>largest |Y(x) − S(x)| = %1 at x = %2</translation>
    </message>
    <message numerus="yes">
        <source>точно 0 в %n точках</source>
        <translation>
            <numerusform>exactly 0 at %n point</numerusform>
            <numerusform>exactly 0 at %n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>бесконечна в %n точках</source>
        <translation>
            <numerusform>infinite at %n point</numerusform>
            <numerusform>infinite at %n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>не число в %n точках</source>
        <translation>
            <numerusform>not a number at %n point</numerusform>
            <numerusform>not a number at %n points</numerusform>
        </translation>
    </message>
    <message>
        <source>Копировать изображение</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Сохранить изображение…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>при n = %1 таблица не вычисляется: %2</source>
        <translation>at n = %1 the table cannot be computed: %2</translation>
    </message>
    <message>
        <source>показано n = %1</source>
        <translation>shown n = %1</translation>
    </message>
    <message>
        <source>строка %1</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>|x| &lt; 1: ряд сходится</source>
        <translation>|x| &lt; 1: the series converges</translation>
    </message>
    <message>
        <source>Y(x) и S(x) при %1</source>
        <translation>Y(x) and S(x) at %1</translation>
    </message>
    <message>
        <source>|Y(x) − S(x)| при %1, логарифмическая шкала</source>
        <translation>|Y(x) − S(x)| at %1, logarithmic scale</translation>
    </message>
    <message>
        <source>График: %1</source>
        <translation>Plot: %1</translation>
    </message>
    <message>
        <source>|Y(x) − S(k)|, S(k): сумма k слагаемых</source>
        <translation>|Y(x) − S(k)|, S(k): the sum of k terms</translation>
    </message>
    <message>
        <source>S(k) не конечна</source>
        <translation>S(k) not finite</translation>
    </message>
    <message>
        <source>Сходимость при x = %1, n = %2</source>
        <translation>Convergence at x = %1, n = %2</translation>
    </message>
    <message>
        <source>Сходимость: x = %1; n = %2</source>
        <translation>Convergence: x = %1; n = %2</translation>
    </message>
    <message>
        <source>|Y(x) − S(k)| при x = %1</source>
        <translation>|Y(x) − S(k)| at x = %1</translation>
    </message>
    <message>
        <source>%1 при k = 1, %2 при k = %3</source>
        <translation>%1 at k = 1, %2 at k = %3</translation>
    </message>
    <message>
        <source>Сохранить изображение</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Изображение PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>с k = %1 каждое слагаемое меньше половины зазора одинарной точности у S</source>
        <translation>from k = %1 on every term is less than half the single-precision spacing at S</translation>
    </message>
    <message>
        <source>слагаемые убывают до k = %1, затем растут</source>
        <translation>the terms shrink up to k = %1, then grow</translation>
    </message>
    <message>
        <source>|слагаемое k|</source>
        <translation>|term k|</translation>
    </message>
    <message>
        <source>половина зазора S(k)</source>
        <translation>half the spacing at S(k)</translation>
    </message>
    <message>
        <source>с k = %1 слагаемое &lt; ½ зазора S</source>
        <translation>from k = %1, term &lt; ½ spacing at S</translation>
    </message>
    <message numerus="yes">
        <source>последний x = %1, а не %2: каждое из %n сложений h округлено до одинарной точности</source>
        <translation>
            <numerusform>the last x = %1, not %2: the %n addition of h was rounded to single precision</numerusform>
            <numerusform>the last x = %1, not %2: each of the %n additions of h was rounded to single precision</numerusform>
        </translation>
    </message>
    <message>
        <source>усечение и округление</source>
        <translation>truncation and rounding</translation>
    </message>
    <message>
        <source>Внизу вместо |Y(x) − S(x)|: усечение |Y − S_точно(n)| и округление |S(x) − S_точно(n)|</source>
        <translation>Below, instead of |Y(x) − S(x)|: truncation |Y − S_exact(n)| and rounding |S(x) − S_exact(n)|</translation>
    </message>
    <message>
        <source>усечение |Y − S_точно(n)|</source>
        <translation>truncation |Y − S_exact(n)|</translation>
    </message>
    <message>
        <source>наибольшее усечение = %1 при x = %2</source>
        <translation>largest truncation = %1 at x = %2</translation>
    </message>
    <message>
        <source>округление |S(x) − S_точно(n)|</source>
        <translation>rounding |S(x) − S_exact(n)|</translation>
    </message>
    <message>
        <source>наибольшее округление = %1 при x = %2</source>
        <translation>largest rounding = %1 at x = %2</translation>
    </message>
    <message>
        <source>Усечение и округление при n = %1, логарифмическая шкала</source>
        <translation>Truncation and rounding at n = %1, logarithmic scale</translation>
    </message>
    <message numerus="yes">
        <source>в %n точках точная сумма не досчитана до конца</source>
        <translation>
            <numerusform>at %n point the exact sum was not formed to its end</numerusform>
            <numerusform>at %n points the exact sum was not formed to its end</numerusform>
        </translation>
    </message>
    <message>
        <source>вычисляются усечение и округление…</source>
        <translation>computing the truncation and the rounding…</translation>
    </message>
    <message>
        <source>строка %1: x = %2; Y(x) = %3; S(x) = %4; |Y(x) − S(x)| = %5; x точно = %6</source>
        <translation>row %1: x = %2; Y(x) = %3; S(x) = %4; |Y(x) − S(x)| = %5; x exactly = %6</translation>
    </message>
    <message>
        <source>S в одинарной точности последний раз меняется при k = %1</source>
        <translation>S in single precision last changes at k = %1</translation>
    </message>
    <message>
        <source>S последний раз меняется при k = %1</source>
        <translation>S last changes at k = %1</translation>
    </message>
    <message>
        <source>усечение |Y − S_точно(k)|</source>
        <translation>truncation |Y − S_exact(k)|</translation>
    </message>
    <message>
        <source>с k = %1 округление больше усечения</source>
        <translation>from k = %1, rounding &gt; truncation</translation>
    </message>
    <message>
        <source>с k = %1 накопленное округление больше усечения в каждом показанном k: дальше погрешность суммы — от одинарной точности, а не от n</source>
        <translation>from k = %1 on, the rounding gathered is larger than the truncation at every k shown: from there the sum&apos;s error comes from single precision, not from n</translation>
    </message>
    <message>
        <source>до последнего показанного k усечение не меньше накопленного округления</source>
        <translation>up to the last k shown, the truncation is no smaller than the rounding gathered</translation>
    </message>
    <message>
        <source>Округление против усечения при x = %1, n = %2</source>
        <translation>Rounding against truncation at x = %1, n = %2</translation>
    </message>
    <message>
        <source>Вместо |Y(x) − S(k)|: накопленное округление |S(k) − S_точно(k)| против усечения |Y − S_точно(k)|</source>
        <translation>Instead of |Y(x) − S(k)|: the rounding gathered, |S(k) − S_exact(k)|, against the truncation, |Y − S_exact(k)|</translation>
    </message>
    <message>
        <source>округление |S(k) − S_точно(k)|</source>
        <translation>rounding |S(k) − S_exact(k)|</translation>
    </message>
    <message>
        <source>ЛР3_график</source>
        <translation>Lab3_plot</translation>
    </message>
    <message>
        <source>Значения под указателем: наведите его на график</source>
        <translation>Values under the pointer: point at a chart</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Почему сумма останавливается</source>
        <translation>Why the sum stops</translation>
    </message>
    <message>
        <source>В трёх точностях</source>
        <translation>In three precisions</translation>
    </message>
    <message>
        <source>S(n) и Y(x) в одинарной точности, в двойной и точно</source>
        <translation>S(n) and Y(x) in single precision, in double and exactly</translation>
    </message>
    <message>
        <source>Слагаемые против зазора одинарной точности у S</source>
        <translation>The terms against the single-precision spacing at S</translation>
    </message>
    <message>
        <source>Слагаемые и зазор одинарной точности у S</source>
        <translation>The terms and the single-precision spacing at S</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>не вычислено</source>
        <translation>not computed</translation>
    </message>
    <message>
        <source>S в одинарной точности последний раз меняется при k = %1</source>
        <translation>S in single precision last changes at k = %1</translation>
    </message>
    <message>
        <source>ни одно слагаемое не меняет S</source>
        <translation>no term changes S</translation>
    </message>
    <message>
        <source>, а слагаемые только убывают: дальше S не меняется</source>
        <translation>, and the terms only shrink: S does not change any more</translation>
    </message>
    <message>
        <source>показаны первые %1 изменений S</source>
        <translation>the first %1 changes of S are shown</translation>
    </message>
    <message>
        <source>слагаемые по одному вычислены до k = %1</source>
        <translation>the terms were computed one by one up to k = %1</translation>
    </message>
    <message>
        <source>S меняется до k</source>
        <translation>last k at which S changes</translation>
    </message>
    <message>
        <source>одинарная</source>
        <translation>single</translation>
    </message>
    <message>
        <source>двойная</source>
        <translation>double</translation>
    </message>
    <message>
        <source>точно</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>слагаемое k</source>
        <translation>term k</translation>
    </message>
    <message>
        <source>½ зазора S(k − 1)</source>
        <translation>½ spacing at S(k − 1)</translation>
    </message>
    <message>
        <source>меняет S</source>
        <translation>changes S</translation>
    </message>
    <message>
        <source>Почему сумма останавливается: x = %1; n = %2</source>
        <translation>Why the sum stops: x = %1; n = %2</translation>
    </message>
    <message>
        <source>x = %1, n = %2: строка %3 таблицы %4</source>
        <translation>x = %1, n = %2: row %3 of the table for %4</translation>
    </message>
    <message>
        <source>Вычисляются слагаемые…</source>
        <translation>Computing the terms…</translation>
    </message>
    <message>
        <source>x = %1 точно; кратчайшая запись, читаемая в то же число одинарной точности: %2.</source>
        <translation>x = %1 exactly; the shortest text that reads back as the same single: %2.</translation>
    </message>
    <message numerus="yes">
        <source>x получен из a %n сложениями h, каждое округлено до одинарной точности; от a + %1·h (точных a и h) он отстоит на %2.</source>
        <translation>
            <numerusform>x was formed from a by %n addition of h, rounded to single precision; it lies %2 from a + %1·h (of the exact a and h).</numerusform>
            <numerusform>x was formed from a by %n additions of h, each rounded to single precision; it lies %2 from a + %1·h (of the exact a and h).</numerusform>
        </translation>
    </message>
    <message>
        <source>Без этих округлений x был бы %1.</source>
        <translation>Without these roundings x would be %1.</translation>
    </message>
    <message>
        <source>Это первая строка: x = a.</source>
        <translation>This is the first row: x = a.</translation>
    </message>
    <message>
        <source>%1 при k = %2</source>
        <translation>%1 at k = %2</translation>
    </message>
    <message>
        <source>с k = %1 S не конечна: сумма больше наибольшего числа одинарной точности</source>
        <translation>from k = %1 on S is not finite: the sum is above the largest single</translation>
    </message>
    <message>
        <source>S(k) в двойной</source>
        <translation>S(k) in double</translation>
    </message>
    <message>
        <source>S(k) точно</source>
        <translation>S(k) exactly</translation>
    </message>
    <message>
        <source>Зазор — расстояние от S до ближайшего соседнего числа той же точности: слагаемое меньше половины зазора не меняет S.</source>
        <translation>The spacing is the distance from S to its nearest neighbour of the same precision: a term smaller than half the spacing leaves S unchanged.</translation>
    </message>
    <message>
        <source>Почему именно это k: вывод из формулы слагаемого</source>
        <translation>Why this k: derived from the formula for the term</translation>
    </message>
    <message>
        <source>Погрешность таблицы Y(x) − S(x) = %1 складывается из трёх частей: округление Y до одинарной точности Y(x) − Y_точно %2; усечение Y_точно − S_точно(n) %3 — цена остановки на n слагаемых; округление суммы S_точно(n) − S(x) %4 — цена одинарной точности.</source>
        <translation>The table&apos;s error Y(x) − S(x) = %1 is the sum of three parts: Y rounded to single precision, Y(x) − Y_exact %2; truncation, Y_exact − S_exact(n) %3, the cost of stopping after n terms; rounding of the sum, S_exact(n) − S(x) %4, the cost of single precision.</translation>
    </message>
    <message>
        <source>Части гасят друг друга: Y(x) = S(x), хотя не все части равны 0.</source>
        <translation>The parts cancel: Y(x) = S(x), although not all of them are 0.</translation>
    </message>
    <message>
        <source>Части разных знаков частично гасят друг друга: |Y(x) − S(x)| = %1 меньше суммы их модулей, %2.</source>
        <translation>Parts of opposite signs partly cancel: |Y(x) − S(x)| = %1 is less than the sum of their sizes, %2.</translation>
    </message>
    <message>
        <source>S = 0: ближайшие числа одинарной точности отстоят от него на %1.</source>
        <translation>S = 0: the nearest single-precision numbers are %1 away from it.</translation>
    </message>
    <message>
        <source>S = 0: ближайшие числа двойной точности отстоят от него на %1.</source>
        <translation>S = 0: the nearest double-precision numbers are %1 away from it.</translation>
    </message>
    <message>
        <source>S = %1 = %2, степень двойки: ближний сосед у S в одинарной точности — ниже, на зазор %3.</source>
        <translation>S = %1 = %2, a power of two: its nearer single-precision neighbour is below it, a spacing of %3 away.</translation>
    </message>
    <message>
        <source>S = %1 = %2, степень двойки: ближний сосед у S в двойной точности — ниже, на зазор %3.</source>
        <translation>S = %1 = %2, a power of two: its nearer double-precision neighbour is below it, a spacing of %3 away.</translation>
    </message>
    <message>
        <source>S = %1 лежит между %2 и %3%4: соседние числа одинарной точности там отстоят на зазор %5.</source>
        <translation>S = %1 lies between %2 and %3%4: there, neighbouring single-precision numbers are a spacing of %5 apart.</translation>
    </message>
    <message>
        <source>S = %1 лежит между %2 и %3%4: соседние числа двойной точности там отстоят на зазор %5.</source>
        <translation>S = %1 lies between %2 and %3%4: there, neighbouring double-precision numbers are a spacing of %5 apart.</translation>
    </message>
    <message>
        <source>|a(%1)| ≈ %2, это %3 половины зазора</source>
        <translation>|a(%1)| ≈ %2, which is %3 of half the spacing</translation>
    </message>
    <message>
        <source>При |x| = 1 слагаемое 1/(2k(2k − 1)) чуть больше 1/(4k²), а 1/(4k²) &lt; %1 при 4k² &gt; %2, то есть k² &gt; %3 и k &gt; %4.</source>
        <translation>At |x| = 1 the term 1/(2k(2k − 1)) is a little more than 1/(4k²), and 1/(4k²) &lt; %1 when 4k² &gt; %2, that is, k² &gt; %3 and k &gt; %4.</translation>
    </message>
    <message>
        <source>Слагаемое меньше половины зазора, %1, не меняет S: S + слагаемое округляется обратно к S.</source>
        <translation>A term smaller than half the spacing, %1, leaves S unchanged: S + term rounds back to S.</translation>
    </message>
    <message>
        <source>При x = 0 все слагаемые равны 0, и S = 0.</source>
        <translation>At x = 0 every term is 0, and S = 0.</translation>
    </message>
    <message>
        <source>Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают только до k = %1 и не опускаются ниже половины зазора: дальше они растут, и S меняется.</source>
        <translation>The terms |a(k)| = |x|^(2k)/(2k(2k − 1)) shrink only up to k = %1 without falling below half the spacing: after that they grow, and S changes.</translation>
    </message>
    <message>
        <source>Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) меньше половины зазора уже при k = 1: %1.</source>
        <translation>The terms |a(k)| = |x|^(2k)/(2k(2k − 1)) are below half the spacing from k = 1: %1.</translation>
    </message>
    <message>
        <source>Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают и впервые меньше половины зазора при k = %1: %2; а %3.</source>
        <translation>The terms |a(k)| = |x|^(2k)/(2k(2k − 1)) shrink, and first fall below half the spacing at k = %1: %2, while %3.</translation>
    </message>
    <message>
        <source>Слагаемых всего n = %1: все они не меньше половины зазора, и S может меняться до конца.</source>
        <translation>There are only n = %1 terms: none of them is below half the spacing, and S may change up to the last.</translation>
    </message>
    <message>
        <source>Значит, с k = %1 и пока слагаемые убывают (до k = %2) ни одно из них не меняет S; в цикле S последний раз меняется при k = %3.</source>
        <translation>So from k = %1 on, while the terms shrink (up to k = %2), none of them changes S; in the loop, S last changes at k = %3.</translation>
    </message>
    <message>
        <source>Значит, с k = %1 ни одно слагаемое не меняет S; в цикле S последний раз меняется при k = %2.</source>
        <translation>So from k = %1 on no term changes S; in the loop, S last changes at k = %2.</translation>
    </message>
    <message>
        <source>Значит, ни одно слагаемое не меняет S, и в цикле тоже.</source>
        <translation>So no term changes S, nor does any in the loop.</translation>
    </message>
    <message>
        <source>В двойной точности: %1</source>
        <translation>In double precision: %1</translation>
    </message>
    <message>
        <source>Те же слагаемые, сложенные иначе (это не таблица лабораторной)</source>
        <translation>The same terms summed other ways (this is not the lab&apos;s table)</translation>
    </message>
    <message>
        <source>Те же слагаемые, сложенные иначе</source>
        <translation>The same terms summed other ways</translation>
    </message>
    <message>
        <source>как сложено</source>
        <translation>summed</translation>
    </message>
    <message>
        <source>цикл лабораторной: по порядку</source>
        <translation>the lab&apos;s loop: in order</translation>
    </message>
    <message>
        <source>с конца: малые слагаемые первыми</source>
        <translation>backward: the small terms first</translation>
    </message>
    <message>
        <source>по порядку, с поправкой Кахана</source>
        <translation>in order, with Kahan&apos;s compensation</translation>
    </message>
    <message>
        <source>попарно: половины, затем их половины</source>
        <translation>pairwise: halves, then their halves</translation>
    </message>
    <message>
        <source>цикл лабораторной в двойной точности</source>
        <translation>the lab&apos;s loop in double precision</translation>
    </message>
    <message>
        <source>S_точно(n) − S</source>
        <translation>S_exact(n) − S</translation>
    </message>
    <message>
        <source>Y_точно − S</source>
        <translation>Y_exact − S</translation>
    </message>
    <message>
        <source>Шаг текущей строки: S(k − 1), его соседи, середины между ними (пунктир), слагаемое стрелкой и S(k). Ctrl+End в таблице — первое потерянное слагаемое.</source>
        <translation>The current row&apos;s step: S(k − 1), its neighbours, the midpoints between them (dashed), the term as an arrow, and S(k). Ctrl+End in the table goes to the first term lost.</translation>
    </message>
    <message>
        <source>k = %1: S(k − 1) = %2, соседи %3 и %4; слагаемое %5 меньше половины зазора %6, и S(k) = %7: S не меняется.</source>
        <translation>k = %1: S(k − 1) = %2, its neighbours %3 and %4; the term %5 is less than half the spacing, %6, and S(k) = %7: S does not change.</translation>
    </message>
    <message>
        <source>k = %1: S(k − 1) = %2, соседи %3 и %4; слагаемое %5 не меньше половины зазора %6, и S(k) = %7: %8.</source>
        <translation>k = %1: S(k − 1) = %2, its neighbours %3 and %4; the term %5 is not less than half the spacing, %6, and S(k) = %7: %8.</translation>
    </message>
    <message>
        <source>S меняется</source>
        <translation>S changes</translation>
    </message>
    <message>
        <source>S не меняется: округление вернуло его</source>
        <translation>S does not change: the rounding brought it back</translation>
    </message>
    <message>
        <source>Шаг на числовой прямой</source>
        <translation>The step on a number line</translation>
    </message>
    <message>
        <source>сосед ниже</source>
        <translation>neighbour below</translation>
    </message>
    <message>
        <source>S(k − 1)</source>
        <translation>S(k − 1)</translation>
    </message>
    <message>
        <source>сосед выше</source>
        <translation>neighbour above</translation>
    </message>
    <message>
        <source>слагаемое</source>
        <translation>term</translation>
    </message>
    <message>
        <source>Вычисляется точное значение…</source>
        <translation>Computing the exact value…</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Другие способы: сложено %1 слагаемых из %2…</source>
        <translation>Other ways: %1 terms summed of %2…</translation>
    </message>
    <message>
        <source>остановлено</source>
        <translation>stopped</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Титульный лист и выводы</source>
        <translation>Title Page and Conclusions</translation>
    </message>
    <message>
        <source>&amp;Учебное заведение:</source>
        <translation>&amp;Institution:</translation>
    </message>
    <message>
        <source>Учебное заведение</source>
        <translation>Institution</translation>
    </message>
    <message>
        <source>&amp;Дисциплина:</source>
        <translation>&amp;Subject:</translation>
    </message>
    <message>
        <source>Дисциплина</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>&amp;Студент:</source>
        <translation>S&amp;tudent:</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Фамилия И. О.</source>
        <translation>Surname, first name</translation>
    </message>
    <message>
        <source>&amp;Группа:</source>
        <translation>&amp;Group:</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>&amp;Вариант:</source>
        <translation>&amp;Variant:</translation>
    </message>
    <message>
        <source>Вариант</source>
        <translation>Variant</translation>
    </message>
    <message>
        <source>&amp;Преподаватель:</source>
        <translation>T&amp;eacher:</translation>
    </message>
    <message>
        <source>Преподаватель</source>
        <translation>Teacher</translation>
    </message>
    <message>
        <source>В&amp;ыводы (в конце отчёта):</source>
        <translation>&amp;Conclusions (at the end of the report):</translation>
    </message>
    <message>
        <source>Выводы</source>
        <translation>Conclusions</translation>
    </message>
    <message>
        <source>Почему сумма одинарной точности перестаёт меняться, и из чего складывается |Y(x) − S(x)|.</source>
        <translation>Why the single-precision sum stops changing, and what |Y(x) − S(x)| is made of.</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>Проверка таблицы</source>
        <translation>Table Check</translation>
    </message>
    <message>
        <source>Различия файла и таблицы</source>
        <translation>Differences between the file and the table</translation>
    </message>
    <message>
        <source>ячейка «%1»</source>
        <translation>cell “%1”</translation>
    </message>
    <message>
        <source>другое число полей (другой разделитель?)</source>
        <translation>another number of fields (another separator?)</translation>
    </message>
    <message>
        <source>строки нет в файле</source>
        <translation>row missing from the file</translation>
    </message>
    <message>
        <source>лишняя строка</source>
        <translation>extra line</translation>
    </message>
    <message>
        <source>строка файла</source>
        <translation>file line</translation>
    </message>
    <message>
        <source>строка таблицы</source>
        <translation>table row</translation>
    </message>
    <message>
        <source>что различается</source>
        <translation>what differs</translation>
    </message>
    <message>
        <source>в таблице программы</source>
        <translation>in the program’s table</translation>
    </message>
    <message>
        <source>в файле</source>
        <translation>in the file</translation>
    </message>
    <message numerus="yes">
        <source>Совпадает: файл «%1» — та же таблица, %n строк.</source>
        <translation>
            <numerusform>Matches: the file “%1” is the same table, %n row.</numerusform>
            <numerusform>Matches: the file “%1” is the same table, %n rows.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Не совпадает: в файле «%1» различий: %n.</source>
        <translation>
            <numerusform>Does not match: the file “%1” has %n difference.</numerusform>
            <numerusform>Does not match: the file “%1” has %n differences.</numerusform>
        </translation>
    </message>
    <message>
        <source>Сравнено с таблицей программы при %1: строк в таблице %2, в файле %3; файл %4, разделитель «%5».</source>
        <translation>Compared with the program’s table for %1: %2 rows in the table, %3 in the file; the file %4, separator “%5”.</translation>
    </message>
    <message>
        <source>со всеми цифрами значений</source>
        <translation>gives every digit of the values</translation>
    </message>
    <message>
        <source>с числами, как показаны</source>
        <translation>gives the numbers as shown</translation>
    </message>
    <message numerus="yes">
        <source>Ниже первые %n различий.</source>
        <translation>
            <numerusform>Below is the first difference.</numerusform>
            <numerusform>Below are the first %n differences.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>ЛР№3. Главная форма.</source>
        <translation>Lab 3. Main window.</translation>
    </message>
    <message>
        <source>Задача 1</source>
        <translation>Task 1</translation>
    </message>
    <message>
        <source>Задача 2</source>
        <translation>Task 2</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Окно «%1» не создано.</source>
        <translation>The window “%1” was not created.</translation>
    </message>
</context>
<context>
    <name>TReport</name>
    <message>
        <source>Не удалось начать страницу отчёта.</source>
        <translation>Could not start a page of the report.</translation>
    </message>
    <message>
        <source>Не удалось завершить страницу отчёта.</source>
        <translation>Could not finish a page of the report.</translation>
    </message>
    <message numerus="yes">
        <source>… пропущено %n строк …</source>
        <translation>
            <numerusform>… %n row left out …</numerusform>
            <numerusform>… %n rows left out …</numerusform>
        </translation>
    </message>
    <message>
        <source>Не удалось сохранить отчёт в файл «%1»: %2.</source>
        <translation>The report could not be saved to the file “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>TSpinBox</name>
    <message>
        <source>В поле «%1» число от %2 до %3, а не %4.</source>
        <translation>The field “%1” takes a number from %2 to %3, not %4.</translation>
    </message>
</context>
<context>
    <name>TStringGrid</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Сохранить как CSV…</source>
        <translation>Save as CSV…</translation>
    </message>
    <message numerus="yes">
        <source>%n строк</source>
        <translation>
            <numerusform>%n row</numerusform>
            <numerusform>%n rows</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TableCheck</name>
    <message>
        <source>Строка %1 файла — не текст: это не таблица, сохранённая программой.</source>
        <translation>Line %1 of the file is not text: this is not a table saved by the program.</translation>
    </message>
    <message>
        <source>Строка %1 файла: ожидался заголовок «%2», а в файле «%3».</source>
        <translation>Line %1 of the file: the header “%2” was expected, and the file has “%3”.</translation>
    </message>
    <message>
        <source>Строка %1 файла: кавычка не закрыта.</source>
        <translation>Line %1 of the file: a quote is not closed.</translation>
    </message>
    <message>
        <source>Строка %1 файла: файл пуст.</source>
        <translation>Line %1 of the file: the file is empty.</translation>
    </message>
</context>
<context>
    <name>WidgetImage</name>
    <message>
        <source>Не удалось сохранить изображение в файл «%1»: %2.</source>
        <translation>The picture could not be saved to the file “%1”: %2.</translation>
    </message>
    <message>
        <source>изображение не построено</source>
        <translation>the picture was not drawn</translation>
    </message>
</context>
<context>
    <name>WriteUp</name>
    <message>
        <source>Лабораторная работа № 3. Ветвления и степенные ряды</source>
        <translation>Lab 3. Branches and power series</translation>
    </message>
    <message>
        <source>Отчёт по лабораторной работе № 3</source>
        <translation>Report on Lab 3</translation>
    </message>
    <message>
        <source>«Ветвления и степенные ряды»</source>
        <translation>“Branches and Power Series”</translation>
    </message>
    <message>
        <source>по дисциплине «%1»</source>
        <translation>in “%1”</translation>
    </message>
    <message>
        <source>Вариант %1</source>
        <translation>Variant %1</translation>
    </message>
    <message>
        <source>Выполнил(а): %1</source>
        <translation>Done by: %1</translation>
    </message>
    <message>
        <source>группа %1</source>
        <translation>group %1</translation>
    </message>
    <message>
        <source>Проверил(а): %1</source>
        <translation>Checked by: %1</translation>
    </message>
    <message>
        <source>Задание</source>
        <translation>The tasks</translation>
    </message>
    <message>
        <source>Задача 1 (ветвления). По вещественным f и Q найти номер ветви и значение rez:</source>
        <translation>Task 1 (branches). From real f and Q, find the branch number and the value rez:</translation>
    </message>
    <message>
        <source>f, Q и rez — числа одинарной точности; формула вычисляется в двойной, и rez округляется до одинарной один раз.</source>
        <translation>f, Q and rez are single-precision numbers; the formula is evaluated in double precision, and rez is rounded to single once.</translation>
    </message>
    <message>
        <source>Задача 3. Для x от a до b с шагом h вычислить функцию и сумму n слагаемых её степенного ряда:</source>
        <translation>Task 3. For x from a to b in steps of h, evaluate the function and the sum of n terms of its power series:</translation>
    </message>
    <message>
        <source>и вывести таблицу x, Y(x), S(x), |Y(x) − S(x)|. Все величины — одинарной точности: x получается прибавлением h с округлением, S округляется после каждого сложения, Y вычисляется в двойной и округляется один раз.</source>
        <translation>and print the table x, Y(x), S(x), |Y(x) − S(x)|. Every value is single precision: x is obtained by adding h, with rounding; S is rounded after every addition; Y is evaluated in double precision and rounded once.</translation>
    </message>
    <message>
        <source>Задача 1: вычисления</source>
        <translation>Task 1: the calculations</translation>
    </message>
    <message>
        <source>В этом сеансе задача 1 не решалась.</source>
        <translation>Task 1 was not calculated in this session.</translation>
    </message>
    <message>
        <source>ветвь</source>
        <translation>branch</translation>
    </message>
    <message>
        <source>Испробованы все три ветви: 0, 1 и 2.</source>
        <translation>All three branches were tried: 0, 1 and 2.</translation>
    </message>
    <message numerus="yes">
        <source>Не испробованы ветви: %1.</source>
        <translation>
            <numerusform>Branch not tried: %1.</numerusform>
            <numerusform>Branches not tried: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Разбор строки %1: x = %2, n = %3</source>
        <translation>Row %1 explained: x = %2, n = %3</translation>
    </message>
    <message>
        <source>Почему сумма одинарной точности останавливается</source>
        <translation>Why the single-precision sum stops</translation>
    </message>
    <message>
        <source>При n = 0 нет ни одного слагаемого: S = 0.</source>
        <translation>With n = 0 there are no terms: S = 0.</translation>
    </message>
    <message>
        <source>Из чего складывается |Y(x) − S(x)|</source>
        <translation>What |Y(x) − S(x)| is made of</translation>
    </message>
    <message>
        <source>Выводы</source>
        <translation>Conclusions</translation>
    </message>
    <message>
        <source>в%1</source>
        <translation>v%1</translation>
    </message>
    <message>
        <source>&lt;i&gt;rez&lt;/i&gt; = ln |2&lt;i&gt;f&lt;/i&gt; − 3e&lt;sup&gt;2&lt;/sup&gt;&lt;i&gt;Q&lt;/i&gt;|, если |&lt;i&gt;f&lt;/i&gt;| &amp;lt; 5|&lt;i&gt;Q&lt;/i&gt;| (ветвь 1);</source>
        <translation>&lt;i&gt;rez&lt;/i&gt; = ln |2&lt;i&gt;f&lt;/i&gt; − 3e&lt;sup&gt;2&lt;/sup&gt;&lt;i&gt;Q&lt;/i&gt;| if |&lt;i&gt;f&lt;/i&gt;| &amp;lt; 5|&lt;i&gt;Q&lt;/i&gt;| (branch 1);</translation>
    </message>
    <message>
        <source>&lt;i&gt;rez&lt;/i&gt; = ln |2&lt;i&gt;f&lt;/i&gt;&lt;sup&gt;2&lt;/sup&gt; − 3&lt;i&gt;Q&lt;/i&gt;|, если 5|&lt;i&gt;Q&lt;/i&gt;| &amp;lt; |&lt;i&gt;f&lt;/i&gt;| ≤ %1|&lt;i&gt;Q&lt;/i&gt;| (ветвь 2);</source>
        <translation>&lt;i&gt;rez&lt;/i&gt; = ln |2&lt;i&gt;f&lt;/i&gt;&lt;sup&gt;2&lt;/sup&gt; − 3&lt;i&gt;Q&lt;/i&gt;| if 5|&lt;i&gt;Q&lt;/i&gt;| &amp;lt; |&lt;i&gt;f&lt;/i&gt;| ≤ %1|&lt;i&gt;Q&lt;/i&gt;| (branch 2);</translation>
    </message>
    <message>
        <source>иначе значения нет (ветвь 0).</source>
        <translation>otherwise there is no value (branch 0).</translation>
    </message>
    <message>
        <source>&lt;i&gt;Y&lt;/i&gt;(&lt;i&gt;x&lt;/i&gt;) = &lt;i&gt;x&lt;/i&gt;·arctg &lt;i&gt;x&lt;/i&gt; − ln √(1 + &lt;i&gt;x&lt;/i&gt;&lt;sup&gt;2&lt;/sup&gt;),</source>
        <translation>&lt;i&gt;Y&lt;/i&gt;(&lt;i&gt;x&lt;/i&gt;) = &lt;i&gt;x&lt;/i&gt;·arctan &lt;i&gt;x&lt;/i&gt; − ln √(1 + &lt;i&gt;x&lt;/i&gt;&lt;sup&gt;2&lt;/sup&gt;),</translation>
    </message>
</context>
</TS>

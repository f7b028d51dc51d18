<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AnyPicture</name>
    <message>
        <source>В картинке нет ни одной точки: её размеры %1x%2.</source>
        <translation>The picture has no pixels: it measures %1x%2.</translation>
    </message>
    <message>
        <source>Картинка %1x%2 слишком велика: открываются картинки не больше 100 мегапикселей.</source>
        <translation>The picture is %1x%2, which is too large: only pictures of up to 100 megapixels can be opened.</translation>
    </message>
    <message>
        <source>Это не картинка известного формата.</source>
        <translation>This is not a picture in any known format.</translation>
    </message>
    <message>
        <source>Векторные картинки (SVG) открываются только в окне редактора.</source>
        <translation>Vector pictures (SVG) open only in the editor&apos;s window.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Показать тему: её размер, тексты, цвета, жирность шрифтов, картинки и замечания карт.</source>
        <translation>Show a theme: its size, texts, colours, font weights, pictures and map notes.</translation>
    </message>
    <message>
        <source>Записать все картинки из списка картинок темы в папку.</source>
        <translation>Write every picture of a theme&apos;s picture list into a folder.</translation>
    </message>
    <message>
        <source>Записать картинку BMP или JPEG размером 240x320 в пункт картинок N или любую картинку, подогнанную под 240x320.</source>
        <translation>Write a 240x320 BMP or JPEG picture into picture entry N, or any picture fitted to 240x320.</translation>
    </message>
    <message>
        <source>Изменить тексты, цвета, прозрачность и жирность шрифтов темы.</source>
        <translation>Change a theme&apos;s texts, colours, transparencies and font weights.</translation>
    </message>
    <message>
        <source>Показать, чем различаются две темы: по полям и пунктам карт, затем по диапазонам байтов.</source>
        <translation>Show what differs between two themes, by field and map entry, then by byte range.</translation>
    </message>
    <message>
        <source>Использование: %1 КОМАНДА [параметры] [аргументы]
</source>
        <translation>Usage: %1 COMMAND [options] [arguments]
</translation>
    </message>
    <message>
        <source>Редактирует файлы тем .sty телефонов Samsung из командной строки.
</source>
        <translation>Edits the .sty theme files of Samsung phones from the command line.
</translation>
    </message>
    <message>
        <source>
Команды:
</source>
        <translation>
Commands:
</translation>
    </message>
    <message>
        <source>Показать справку, а если названа команда, то по ней.</source>
        <translation>Show help, of one command when it is named.</translation>
    </message>
    <message>
        <source>Показать эту справку.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Использование: %1 %2 %3
%4

</source>
        <translation>Usage: %1 %2 %3
%4

</translation>
    </message>
    <message>
        <source>Команды и их параметры: &quot;%1 help&quot;.</source>
        <translation>Run &quot;%1 help&quot; for the commands and their options.</translation>
    </message>
    <message>
        <source>неизвестная команда &quot;%1&quot;</source>
        <translation>unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>
Параметры команды %1:
</source>
        <translation>
Options of %1:
</translation>
    </message>
    <message>
        <source>не указана команда</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>команде %1 нужно аргументов: %2 (%3)</source>
        <translation>%1 takes %2 argument(s): %3</translation>
    </message>
    <message>
        <source>в %1 нет пункта %2 (в нём пунктов: %3)</source>
        <translation>%1 has no entry %2 (it has %3)</translation>
    </message>
    <message>
        <source>Проверить также каждый пункт по этой теме, как при её открытии.</source>
        <translation>Also test each entry against this theme, as opening it does.</translation>
    </message>
    <message>
        <source>Вывести один документ JSON вместо текста.</source>
        <translation>Print one JSON document instead of text.</translation>
    </message>
    <message>
        <source>Размер: %1 -&gt; %2 байт
</source>
        <translation>Size: %1 -&gt; %2 bytes
</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Заставка</source>
        <translation>Screensaver</translation>
    </message>
    <message>
        <source>Экран набора</source>
        <translation>Dial screen</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; -&gt; &quot;%3&quot;</source>
        <translation>%1: &quot;%2&quot; -&gt; &quot;%3&quot;</translation>
    </message>
    <message>
        <source> (различаются байты за текстом)</source>
        <translation> (the bytes behind the text differ)</translation>
    </message>
    <message>
        <source>Цвет %1 (%2): %3 -&gt; %4
</source>
        <translation>Colour %1 (%2): %3 -&gt; %4
</translation>
    </message>
    <message>
        <source>Прозрачность %1 (%2): %3 -&gt; %4
</source>
        <translation>Transparency %1 (%2): %3 -&gt; %4
</translation>
    </message>
    <message>
        <source>Жирность %1 (%2): %3 -&gt; %4
</source>
        <translation>Font weight %1 (%2): %3 -&gt; %4
</translation>
    </message>
    <message>
        <source>Картинка №%1 (%2): различаются %3 из 76800 точек
</source>
        <translation>Picture No. %1 (%2): %3 of 76800 pixels differ
</translation>
    </message>
    <message>
        <source>Различаются байты с %1 по %2 (%3)
</source>
        <translation>Bytes %1 to %2 differ (%3)
</translation>
    </message>
    <message>
        <source>Файл: %1
</source>
        <translation>File: %1
</translation>
    </message>
    <message>
        <source>Размер: %1 байт
</source>
        <translation>Size: %1 bytes
</translation>
    </message>
    <message>
        <source>Принят: нет
</source>
        <translation>Accepted: no
</translation>
    </message>
    <message>
        <source>  %1: %2, прозрачность %3 - %4
</source>
        <translation>  %1: %2, transparency %3 - %4
</translation>
    </message>
    <message>
        <source>вне темы</source>
        <translation>outside the theme</translation>
    </message>
    <message>
        <source>  %1: %2 - %3
</source>
        <translation>  %1: %2 - %3
</translation>
    </message>
    <message>
        <source>жирный</source>
        <translation>bold</translation>
    </message>
    <message>
        <source>обычный</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>  №%1 по адресу 0x%2 - %3
</source>
        <translation>  No. %1 at 0x%2 - %3
</translation>
    </message>
    <message>
        <source>Принят: да
</source>
        <translation>Accepted: yes
</translation>
    </message>
    <message>
        <source>Название: %1
</source>
        <translation>Name: %1
</translation>
    </message>
    <message>
        <source>Заставка: %1
</source>
        <translation>Screensaver: %1
</translation>
    </message>
    <message>
        <source>Экран набора: %1
</source>
        <translation>Dial screen: %1
</translation>
    </message>
    <message>
        <source>Цвета (%1):</source>
        <translation>Colours (%1):</translation>
    </message>
    <message>
        <source>Жирность шрифтов (%1):</source>
        <translation>Font weights (%1):</translation>
    </message>
    <message>
        <source>Картинки (%1):</source>
        <translation>Pictures (%1):</translation>
    </message>
    <message>
        <source>Замечания карт:
</source>
        <translation>Map notes:
</translation>
    </message>
    <message>
        <source>Папка, в которую записываются картинки.</source>
        <translation>The folder the pictures are written into.</translation>
    </message>
    <message>
        <source>png (по умолчанию) или bmp (24 бита).</source>
        <translation>png (the default) or bmp (24 bits).</translation>
    </message>
    <message>
        <source>Записываемый пункт картинок, считая с 1 в pictures.map.</source>
        <translation>The picture entry written, counted from 1 in pictures.map.</translation>
    </message>
    <message>
        <source>Записываемый файл темы.</source>
        <translation>The theme file written.</translation>
    </message>
    <message>
        <source>Взять картинку любого формата и размера и подогнать её под 240x320: fill (обрезать до 3:4 по центру), fit (целиком, с чёрными полями) или stretch (растянуть).</source>
        <translation>Take a picture of any format and size and fit it to 240x320: fill (cut to 3:4, centred), fit (whole, black margins) or stretch.</translation>
    </message>
    <message>
        <source>С --fit: распределить ошибку цвета по соседним точкам.</source>
        <translation>With --fit: spread the colour error over neighbouring pixels.</translation>
    </message>
    <message>
        <source>команде export-pictures нужен --out DIR</source>
        <translation>export-pictures needs --out DIR</translation>
    </message>
    <message>
        <source>--format %1: форматы - png и bmp</source>
        <translation>--format %1: the formats are png and bmp</translation>
    </message>
    <message>
        <source>Не удаётся создать папку &quot;%1&quot;. %2</source>
        <translation>Cannot create folder &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Сохранение картинок</source>
        <translation>Exporting pictures</translation>
    </message>
    <message>
        <source>команде import-picture нужны --entry N и -o OUT</source>
        <translation>import-picture needs --entry N and -o OUT</translation>
    </message>
    <message>
        <source>--entry %1: номер пункта считается с 1</source>
        <translation>--entry %1: an entry number counts from 1</translation>
    </message>
    <message>
        <source>--fit %1: способы подгонки - fill, fit и stretch</source>
        <translation>--fit %1: the ways to fit are fill, fit and stretch</translation>
    </message>
    <message>
        <source>--dither действует только вместе с --fit</source>
        <translation>--dither goes with --fit</translation>
    </message>
    <message>
        <source>%1: такую картинку редактор не берёт; берутся расширения .bmp, .jpg и .jpeg в нижнем регистре</source>
        <translation>%1: not a picture the editor takes; the extensions taken are .bmp, .jpg and .jpeg, in lower case</translation>
    </message>
    <message>
        <source>Название темы (не больше 99 байт UTF-8).</source>
        <translation>The theme&apos;s name (at most 99 bytes of UTF-8).</translation>
    </message>
    <message>
        <source>Файл заставки; в тему записывается его имя.</source>
        <translation>The screensaver file; its name is written into the theme.</translation>
    </message>
    <message>
        <source>Файл экрана набора; в тему записывается его имя.</source>
        <translation>The dial-screen file; its name is written into the theme.</translation>
    </message>
    <message>
        <source>Убрать файл экрана набора из темы.</source>
        <translation>Remove the dial-screen file from the theme.</translation>
    </message>
    <message>
        <source>Пункт цвета N получает цвет RRGGBB (шестнадцатеричный). Можно повторять.</source>
        <translation>Colour entry N becomes RRGGBB (hexadecimal). Repeatable.</translation>
    </message>
    <message>
        <source>Прозрачность пункта цвета N становится V (от 0 до 100). Можно повторять.</source>
        <translation>Colour entry N&apos;s transparency becomes V (0 to 100). Repeatable.</translation>
    </message>
    <message>
        <source>Пункт жирности N становится жирным (1) или нет (0). Можно повторять.</source>
        <translation>Font-weight entry N becomes bold (1) or not (0). Repeatable.</translation>
    </message>
    <message>
        <source>команде set нужен -o OUT</source>
        <translation>set needs -o OUT</translation>
    </message>
    <message>
        <source>--dial и --no-dial исключают друг друга</source>
        <translation>--dial and --no-dial exclude each other</translation>
    </message>
    <message>
        <source>%1: номер пункта, считая с 1, пишется перед &quot;=&quot;</source>
        <translation>%1: the entry number, counted from 1, comes before &quot;=&quot;</translation>
    </message>
    <message>
        <source>цвет - это шесть шестнадцатеричных цифр, RRGGBB или #RRGGBB</source>
        <translation>a colour is six hexadecimal digits, RRGGBB or #RRGGBB</translation>
    </message>
    <message>
        <source>прозрачность - это целое число от 0 до 100</source>
        <translation>a transparency is a whole number from 0 to 100</translation>
    </message>
    <message>
        <source>значение - 0 или 1</source>
        <translation>the value is 0 or 1</translation>
    </message>
    <message>
        <source>%1: байт прозрачности пункта лежит вне темы</source>
        <translation>%1: the entry&apos;s transparency byte lies outside the theme</translation>
    </message>
    <message>
        <source>Записать первую картинку темы в PNG, вписав её в N точек (по умолчанию 256, не больше 1024).</source>
        <translation>Write a theme&apos;s first picture as PNG, scaled to fit N pixels (default 256, at most 1024).</translation>
    </message>
    <message>
        <source>Наибольшая сторона картинки в точках, от 1 до %1.</source>
        <translation>The picture&apos;s longer side in pixels, from 1 to %1.</translation>
    </message>
    <message>
        <source>--size %1: размер - целое число от 1 до %2</source>
        <translation>--size %1: the size is a whole number from 1 to %2</translation>
    </message>
    <message>
        <source>Проверить построчно каждый файл карты, который мог бы взять редактор, во всех папках, а если названа тема, то и по ней.</source>
        <translation>Check every map file the editor could use, in every folder, line by line, and against a theme when one is named.</translation>
    </message>
    <message>
        <source>
Параметры:
  --maps DIR        Искать colors.map, fontbold.map и pictures.map только в папке DIR.
                    По умолчанию каждый ищется так же, как его ищет редактор, и берётся
                    первый найденный: папка карт пользователя ($XDG_DATA_HOME/koravel/maps,
                    по умолчанию ~/.local/share/koravel/maps), затем папка программы,
                    затем koravel/maps в каждой папке $XDG_DATA_DIRS.
  -h, --help        Показать справку; после команды - справку по этой команде.
  --help-all        Показать эту справку и параметры всех команд.
  -v, --version     Показать версию.

Пункты нумеруются так же, как в списках редактора: N - это N-я строка пункта
в файле карты, считая с 1. Цвет пишется как RRGGBB или #RRGGBB.

Код завершения:
  0  работа выполнена (diff: темы одинаковы).
  1  проверка отказала по правилу, ничего не записано: файл не проходит
     проверку размера темы, картинка не того размера, слишком длинный текст,
     пункт, которого тема не вмещает (diff: темы различаются; check-maps: в строке
     карты есть ошибка).
  2  неверная командная строка (неизвестная команда или параметр, неверное
     значение, команда не указана) или ошибка файла (файла нет, на его месте
     папка, он не читается или не записывается, картинка испорчена);
     check-maps: ни один файл карты не найден.
</source>
        <translation>
Options:
  --maps DIR        Look for colors.map, fontbold.map and pictures.map in DIR alone.
                    By default each is looked for as the editor looks, and the first
                    found is used: the user&apos;s maps folder ($XDG_DATA_HOME/koravel/maps,
                    ~/.local/share/koravel/maps by default), then the program&apos;s folder,
                    then koravel/maps under each folder of $XDG_DATA_DIRS.
  -h, --help        Show help; after a command, that command&apos;s help.
  --help-all        Show this help and every command&apos;s options.
  -v, --version     Show the version.

Entries are numbered as the editor&apos;s lists number them: N is the N-th entry line of
its map file, counted from 1. A colour is written RRGGBB or #RRGGBB.

Exit status:
  0  the work was done (diff: the themes are equal).
  1  a check refused it by a rule and nothing was written: a file that fails the
     theme size test, a picture of the wrong size, a text too long, an entry the
     theme cannot hold (diff: the themes differ; check-maps: a map line has a
     problem).
  2  a wrong command line (an unknown command or option, a bad value, no command)
     or an error of a file (missing, a folder in its place, unreadable or
     unwritable, a broken picture); check-maps: no map file found anywhere.
</translation>
    </message>
    <message>
        <source>Искать файлы карт только в папке DIR, а не в папке карт пользователя, затем в папке программы, затем в koravel/maps каждой папки $XDG_DATA_DIRS.</source>
        <translation>Look for the map files in DIR alone, instead of the user&apos;s maps folder, then the program&apos;s folder, then koravel/maps under each folder of $XDG_DATA_DIRS.</translation>
    </message>
    <message>
        <source>Сделать файлы карт для модели без карт: найти картинки её тем, а также цвета и жирность шрифтов, которые в них различаются.</source>
        <translation>Make map files for a model without maps: find the pictures of its themes, and the colours and font weights that differ between them.</translation>
    </message>
    <message>
        <source>команде %1 нужен хотя бы один аргумент (%2)</source>
        <translation>%1 takes one or more arguments: %2</translation>
    </message>
    <message>
        <source>Записать colors.map, fontbold.map и pictures.map в папку DIR (она создаётся, если её нет).</source>
        <translation>Write colors.map, fontbold.map and pictures.map into DIR (made when missing).</translation>
    </message>
    <message>
        <source>Записать также пробную тему: копию первой темы, в которой у каждого предложенного пункта цвета свой цвет, а в первой картинке - легенда.</source>
        <translation>Also write a probe theme: a copy of the first theme in which each proposed colour entry holds a colour of its own, with a legend in its first picture.</translation>
    </message>
    <message>
        <source>Вывести один документ JSON со всеми предложениями и их оценками.</source>
        <translation>Print one JSON document with every proposal and its score.</translation>
    </message>
    <message>
        <source>команде discover нужен параметр --out DIR</source>
        <translation>discover needs --out DIR</translation>
    </message>
    <message>
        <source>Тем: %1 размером %2 байт
</source>
        <translation>Themes: %1 of %2 bytes
</translation>
    </message>
    <message>
        <source>Картинок: %1
</source>
        <translation>Pictures: %1
</translation>
    </message>
    <message>
        <source>  %1, %2, оценка %3
</source>
        <translation>  %1, %2, score %3
</translation>
    </message>
    <message>
        <source>младший байт первым</source>
        <translation>low byte first</translation>
    </message>
    <message>
        <source>старший байт первым</source>
        <translation>high byte first</translation>
    </message>
    <message>
        <source>Цвета и жирность шрифтов: дайте две или больше тем модели, чтобы их сравнить.
</source>
        <translation>Colours and font weights: give two or more themes of the model to compare them.
</translation>
    </message>
    <message>
        <source>Цветов: %1
</source>
        <translation>Colours: %1
</translation>
    </message>
    <message>
        <source>Пунктов жирности: %1
</source>
        <translation>Font weights: %1
</translation>
    </message>
    <message>
        <source>  %1, оценка %2: %3
</source>
        <translation>  %1, score %2: %3
</translation>
    </message>
    <message>
        <source>Не предложены: пункт, у которого во всех %1 темах одно значение, нельзя отличить от постоянных байтов вокруг (различаются %2 из %3 сравненных байтов). Случайный флажок совпадает в %1 темах один раз из %4; при %5 темах и больше - реже раза из ста.
</source>
        <translation>Not proposed: an entry that holds the same value in all %1 themes cannot be told from the fixed bytes around it (%2 of %3 bytes compared differ). A flag set at random stays the same in %1 themes once in %4 times; with %5 or more themes, less than once in a hundred.
</translation>
    </message>
    <message>
        <source>Записаны карты: %1
</source>
        <translation>Maps written: %1
</translation>
    </message>
    <message>
        <source>Пробная тема: %1 (цветов: %2, легенда по адресу %3)
</source>
        <translation>Probe theme: %1 (%2 colours, legend at %3)
</translation>
    </message>
</context>
<context>
    <name>ColorEntry</name>
    <message>
        <source>Прозрачность: [%1]</source>
        <translation>Transparency: [%1]</translation>
    </message>
</context>
<context>
    <name>ColorOverviewModel</name>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>RRGGBB</source>
        <translation>RRGGBB</translation>
    </message>
    <message>
        <source>Прозрачность</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>Замечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Двойной щелчок: выбрать цвет в диалоге</source>
        <translation>Double-click: choose the color in the dialog</translation>
    </message>
    <message>
        <source>Двойной щелчок или F2: ввести шесть шестнадцатеричных цифр RRGGBB</source>
        <translation>Double-click or F2: type six hexadecimal digits RRGGBB</translation>
    </message>
    <message>
        <source>Байт прозрачности этого цвета лежит за концом темы</source>
        <translation>This color&apos;s transparency byte lies past the end of the theme</translation>
    </message>
    <message>
        <source>Двойной щелчок или F2: ввести прозрачность от 0 до 100</source>
        <translation>Double-click or F2: type a transparency from 0 to 100</translation>
    </message>
    <message>
        <source>цвет (%1)</source>
        <translation>color (%1)</translation>
    </message>
    <message>
        <source>прозрачность (%1)</source>
        <translation>transparency (%1)</translation>
    </message>
</context>
<context>
    <name>DialogFilter</name>
    <message>
        <source>STY Theme File (*.sty)|*.sty</source>
        <extracomment>A file dialog&apos;s filter: translate the description before &quot;|&quot;; the patterns after it stay.</extracomment>
        <translation>Theme files (*.sty)|*.sty</translation>
    </message>
    <message>
        <source>Поддерживаемые форматы (*.swf, *.bmp, *.jpg, *.jpeg, *.gif, *.png)|*.swf;*.bmp;*.jpg;*.jpeg;*.gif;*.png</source>
        <translation>Supported formats (*.swf, *.bmp, *.jpg, *.jpeg, *.gif, *.png)|*.swf;*.bmp;*.jpg;*.jpeg;*.gif;*.png</translation>
    </message>
    <message>
        <source>SWF-анимация/изображение (*.swf)|*.swf</source>
        <translation>SWF animation or image (*.swf)|*.swf</translation>
    </message>
    <message>
        <source>BMP-изображение (*.bmp)|*.bmp</source>
        <translation>BMP image (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>JPG-изображение (*.jpg, *jpeg)|*.jpg;*.jpeg</source>
        <translation>JPEG image (*.jpg, *.jpeg)|*.jpg;*.jpeg</translation>
    </message>
    <message>
        <source>GIF-анимация/изображение (*.gif)|*.gif</source>
        <translation>GIF animation or image (*.gif)|*.gif</translation>
    </message>
    <message>
        <source>PNG-изображение (*.png)|*.png</source>
        <translation>PNG image (*.png)|*.png</translation>
    </message>
    <message>
        <source>Изображения (*.bmp, *.jpg, *.jpeg)|*.bmp;*.jpg;*.jpeg</source>
        <translation>Images (*.bmp, *.jpg, *.jpeg)|*.bmp;*.jpg;*.jpeg</translation>
    </message>
    <message>
        <source>U900 Theme File (*.sty)|*.sty</source>
        <translation>U900 theme file (*.sty)|*.sty</translation>
    </message>
</context>
<context>
    <name>Discovery</name>
    <message>
        <source>Темы разного размера: сравнивать можно только темы одной модели телефона, одного размера.</source>
        <translation>Themes of different sizes: only themes of one phone model, of one size, can be compared.</translation>
    </message>
    <message>
        <source>Записи, одинаковые во всех темах (%1), не отличить от постоянных байтов: они не предложены.</source>
        <translation>Entries that are the same in all themes (%1) cannot be told from fixed bytes: they are not proposed.</translation>
    </message>
    <message>
        <source>Флаг жирности, выбранный наугад, одинаков во всех %1 темах в одном случае из %2; возьмите %3 тем или больше, разных по цветам и жирности, и пропущенных записей станет меньше одной из ста.</source>
        <translation>A font-weight flag set at random is the same in all %1 themes once in %2 times; take %3 themes or more, differing in colours and font weights, and fewer than one entry in a hundred will be missed.</translation>
    </message>
</context>
<context>
    <name>FontWeightOverviewModel</name>
    <message>
        <source>Номер</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Жирный</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Замечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>жирность (%1)</source>
        <translation>font weight (%1)</translation>
    </message>
</context>
<context>
    <name>GimpPalette</name>
    <message>
        <source>Это не палитра GIMP: её первая строка не «GIMP Palette».</source>
        <translation>This is not a GIMP palette: its first line is not &quot;GIMP Palette&quot;.</translation>
    </message>
    <message>
        <source>Строка %1 палитры — не цвет «R G B название» с числами от 0 до 255: «%2».</source>
        <translation>Line %1 of the palette is not a color &quot;R G B name&quot; with numbers from 0 to 255: &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>MapCheck</name>
    <message>
        <source>Открытая тема: %1 байт.</source>
        <translation>Open theme: %1 bytes.</translation>
    </message>
    <message>
        <source>Тема не открыта: записи не проверяются на размер темы.</source>
        <translation>No theme is open: entries are not checked against a theme&apos;s size.</translation>
    </message>
    <message>
        <source>%1: не найден. Искали в папках:</source>
        <translation>%1: not found. Searched these folders:</translation>
    </message>
    <message>
        <source>ошибка: файл не читается: %1</source>
        <translation>error: cannot read the file: %1</translation>
    </message>
    <message>
        <source>итог: записей: %1, строк с ошибками: %2, строк с замечаниями: %3</source>
        <translation>total: %1 entries, %2 lines with errors, %3 lines with notes</translation>
    </message>
    <message>
        <source>«0X» с заглавной X не начинает запись, нужно «0x»</source>
        <translation>&quot;0X&quot; with a capital X does not start an entry; it must be &quot;0x&quot;</translation>
    </message>
    <message>
        <source>перед «0x» стоят пробелы или табуляция</source>
        <translation>spaces or tabs before &quot;0x&quot;</translation>
    </message>
    <message>
        <source>строка не начинается ни с «0x», ни с «;»</source>
        <translation>the line starts with neither &quot;0x&quot; nor &quot;;&quot;</translation>
    </message>
    <message>
        <source>строка %1: запись №%2, адрес «%3» = 0x%4, описание «%5»</source>
        <translation>line %1: entry #%2, address &quot;%3&quot; = 0x%4, description &quot;%5&quot;</translation>
    </message>
    <message>
        <source>строка %1: комментарий: %2</source>
        <translation>line %1: comment: %2</translation>
    </message>
    <message>
        <source>строка %1: пустая</source>
        <translation>line %1: empty</translation>
    </message>
    <message>
        <source>строка %1: не запись, пропущена: «%2»</source>
        <translation>line %1: not an entry, skipped: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>строка %1: Ctrl+Z в начале строки: здесь текст карты кончается, дальше ничего не читается</source>
        <translation>line %1: Ctrl+Z at the start of the line: the map text ends here and nothing after it is read</translation>
    </message>
    <message>
        <source>; ошибка: %1</source>
        <translation>; error: %1</translation>
    </message>
    <message>
        <source>; замечание: %1</source>
        <translation>; note: %1</translation>
    </message>
    <message>
        <source>нет «=»: адресом считается всё до конца строки, описания нет</source>
        <translation>no &quot;=&quot;: the address runs to the end of the line and there is no description</translation>
    </message>
    <message>
        <source>адрес не шестнадцатеричное число, запись указывает на начало темы (0)</source>
        <translation>the address is not a hexadecimal number, so the entry points to the start of the theme (0)</translation>
    </message>
    <message>
        <source>в адресе больше 16 цифр, старшие теряются</source>
        <translation>the address has more than 16 digits; the leading ones are lost</translation>
    </message>
    <message>
        <source>описание пустое</source>
        <translation>the description is empty</translation>
    </message>
    <message>
        <source>тот же адрес у записи №%1 в строке %2</source>
        <translation>entry #%1 on line %2 has the same address</translation>
    </message>
    <message>
        <source>не помещается в открытую тему: в список не попадает, о ней пишется замечание по карте</source>
        <translation>does not fit the open theme: it is left out of the list and reported among the map notes</translation>
    </message>
    <message>
        <source>Ctrl+Z внутри строки: остаток строки пропущен</source>
        <translation>Ctrl+Z inside the line: the rest of the line is skipped</translation>
    </message>
    <message>
        <source>знак CR внутри строки выброшен</source>
        <translation>a CR inside the line is dropped</translation>
    </message>
    <message>
        <source>Ошибок в картах нет.</source>
        <translation>The maps have no errors.</translation>
    </message>
    <message>
        <source>Файлов с ошибками: используемых — %1, неиспользуемых — %2. Строк с ошибками: %3, нечитаемых файлов: %4.</source>
        <translation>Files with errors: %1 in use, %2 not in use. Lines with errors: %3; unreadable files: %4.</translation>
    </message>
    <message>
        <source>UTF-8 с меткой BOM</source>
        <translation>UTF-8 with a BOM</translation>
    </message>
    <message>
        <source>файл %1: используется</source>
        <translation>file %1: in use</translation>
    </message>
    <message>
        <source>файл %1: не используется, перекрыт файлом %2</source>
        <translation>file %1: not in use, hidden by the file %2</translation>
    </message>
    <message>
        <source>; кодировка: %1</source>
        <translation>; encoding: %1</translation>
    </message>
    <message>
        <source>искали в папках по порядку:</source>
        <translation>looked for in these folders, in order:</translation>
    </message>
    <message>
        <source>файла нет</source>
        <translation>no file</translation>
    </message>
    <message>
        <source>используется</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>не используется, перекрыт файлом %1</source>
        <translation>not in use, hidden by the file %1</translation>
    </message>
</context>
<context>
    <name>MapKind</name>
    <message>
        <source>Цвет №%1</source>
        <extracomment>A colour list item; %1 is the entry&apos;s line number in colors.map.</extracomment>
        <translation>Color #%1</translation>
    </message>
    <message>
        <source>Жирность №%1</source>
        <extracomment>A font-weight list item; %1 is the entry&apos;s line number in fontbold.map.</extracomment>
        <translation>Font weight #%1</translation>
    </message>
    <message>
        <source>Для данной темы недоступен адрес цвета из карты: 0x%1</source>
        <extracomment>A map entry whose bytes lie past the end of the open theme; %1 is its address as the map writes it.</extracomment>
        <translation>This theme has no room for the color at map address 0x%1</translation>
    </message>
    <message>
        <source>Для данной темы недоступен адрес жирности из карты: 0x%1</source>
        <translation>This theme has no room for the font weight at map address 0x%1</translation>
    </message>
    <message>
        <source>Для данной темы недоступен адрес из карты: 0x%1</source>
        <translation>This theme has no room for the picture at map address 0x%1</translation>
    </message>
    <message>
        <source>Карта цветов темы отсутствует!<byte value="xd"/>
Для редактирования цветов положите файл `colors.map` в папку с программой!</source>
        <translation>The color map is missing.<byte value="xd"/>
To edit colors, put the file &quot;colors.map&quot; into the program folder.</translation>
    </message>
    <message>
        <source>Карта жирности шрифтов темы отсутствует!<byte value="xd"/>
Для редактирования жирности положите файл `fontbold.map` в папку с программой!</source>
        <translation>The font weight map is missing.<byte value="xd"/>
To edit font weights, put the file &quot;fontbold.map&quot; into the program folder.</translation>
    </message>
    <message>
        <source>Карта картинок темы отсутствует!<byte value="xd"/>
Для редактирования картинок положите файл `pictures.map` в папку с программой!</source>
        <translation>The picture map is missing.<byte value="xd"/>
To edit pictures, put the file &quot;pictures.map&quot; into the program folder.</translation>
    </message>
</context>
<context>
    <name>MapWriter</name>
    <message>
        <source> Карта составлена мастером карт Koravel по темам (%1) размером %2 байт</source>
        <translation> Map made by the Koravel map maker from themes (%1) of %2 bytes</translation>
    </message>
    <message>
        <source> Пиксели картинки ниже записаны старшим байтом вперёд: редактор покажет её цвета неверно</source>
        <translation> The pixels of the picture below are stored high byte first: the editor shows its colours wrong</translation>
    </message>
    <message>
        <source>Не удалось создать папку</source>
        <translation>The folder cannot be made</translation>
    </message>
</context>
<context>
    <name>OverviewRows</name>
    <message>
        <source>«%1» — не шестнадцатеричная цифра: цвет записывается шестью цифрами 0-9 и буквами A-F, RRGGBB.</source>
        <translation>&quot;%1&quot; is not a hexadecimal digit: a color is written as six digits 0-9 and letters A-F, RRGGBB.</translation>
    </message>
    <message>
        <source>Цвет записывается ровно шестью шестнадцатеричными цифрами RRGGBB, а введено: %1.</source>
        <translation>A color is written as exactly six hexadecimal digits RRGGBB, but %1 were typed.</translation>
    </message>
    <message>
        <source>Прозрачность записывается целым числом от 0 до 100, а введено: «%1».</source>
        <translation>A transparency is a whole number from 0 to 100, but &quot;%1&quot; was typed.</translation>
    </message>
    <message>
        <source>Прозрачность %1 вне допустимых пределов: от 0 до 100.</source>
        <translation>The transparency %1 is out of range: it must be from 0 to 100.</translation>
    </message>
    <message>
        <source> и ещё %1</source>
        <translation> and %1 more</translation>
    </message>
</context>
<context>
    <name>PickedEntry</name>
    <message>
        <source>Файл %1 изменился после открытия темы. Откройте тему заново.</source>
        <translation>%1 has changed since the theme was opened. Please open the theme again.</translation>
    </message>
</context>
<context>
    <name>PictureImport</name>
    <message>
        <source>Размеры открываемой картинки недопустимы для загрузки в тему.<byte value="xd"/>
Необходимо: 240x320, размеры открываемой картинки: %1x%2</source>
        <translation>This picture has the wrong size for a theme.<byte value="xd"/>
Required: 240x320; this picture: %1x%2</translation>
    </message>
    <message>
        <source>Это не картинка BMP, или её заголовок повреждён.</source>
        <translation>This is not a BMP picture, or its header is damaged.</translation>
    </message>
    <message>
        <source>В файле меньше данных о точках, чем обещает его заголовок.</source>
        <translation>The file holds fewer pixels than its header promises.</translation>
    </message>
    <message>
        <source>Такая картинка BMP не поддерживается, или её данные повреждены.</source>
        <translation>This kind of BMP picture is not supported, or its data is damaged.</translation>
    </message>
    <message>
        <source>Это не картинка JPEG.</source>
        <translation>This is not a JPEG picture.</translation>
    </message>
    <message>
        <source>Файл обрывается раньше, чем кончается картинка.</source>
        <translation>The file ends before the picture does.</translation>
    </message>
    <message>
        <source>Картинки JPEG с точностью %1 бит не поддерживаются.</source>
        <translation>JPEG pictures with %1-bit precision are not supported.</translation>
    </message>
    <message>
        <source>Такой способ сжатия JPEG не поддерживается.</source>
        <translation>This kind of JPEG compression is not supported.</translation>
    </message>
    <message>
        <source>Картинка слишком велика.</source>
        <translation>The picture is too large.</translation>
    </message>
    <message>
        <source>Не хватает памяти, чтобы разобрать картинку.</source>
        <translation>There is not enough memory to decode the picture.</translation>
    </message>
    <message>
        <source>Данные JPEG повреждены (ошибка декодера №%1: %2).</source>
        <translation>The JPEG data is damaged (decoder error #%1: %2).</translation>
    </message>
    <message>
        <source>Не удаётся прочитать картинку &quot;%1&quot;. %2</source>
        <translation>Cannot read the picture &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>PictureOverviewModel</name>
    <message>
        <source>Двойной щелчок: показать на вкладке картинок. Перетащите сюда файл картинки, чтобы вставить его с подгонкой.</source>
        <translation>Double-click: show it on the pictures tab. Drop a picture file here to fit it into this entry.</translation>
    </message>
    <message>
        <source>картинка (%1)</source>
        <translation>picture (%1)</translation>
    </message>
</context>
<context>
    <name>PictureSlot</name>
    <message>
        <source>Неверный адрес в карте картинок темы! Проверьте адрес: 0x%1</source>
        <translation>The picture map holds an address this theme does not have. Please check the address: 0x%1</translation>
    </message>
    <message>
        <source>Карта картинок изменилась: запись не найдена. Откройте тему заново.</source>
        <translation>The picture map has changed and no longer holds this entry. Please open the theme again.</translation>
    </message>
</context>
<context>
    <name>PlatformError</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Cannot open file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Cannot create file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;</source>
        <translation>Cannot create folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;. %2</source>
        <translation>Cannot read file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Code page 1251 is not available</source>
        <translation>Code page 1251 is not available</translation>
    </message>
    <message>
        <source>Out of memory while expanding memory stream</source>
        <translation>Out of memory while expanding memory stream</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Stream read error</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Stream write error</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Cannot make the folder</source>
        <translation>Cannot make the folder</translation>
    </message>
</context>
<context>
    <name>TChildForm_AboutProgramm</name>
    <message>
        <source>О Программе</source>
        <translation>About Koravel</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Закрыть окно</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>О Программе
============
Koravel
Версия: 1.0
Программа предназначена для редактирования тем,
созданных в телефонах компании SAMSUNG платформы QuallComm.
(Поддержка U900, G400 (возможно и других моделей при наличие верной 
карты темы))

Благодарности:
  - Тестировщикам карт тем - за проверку адресов цветов и картинок
  - Владельцам U900 - за темы, снятые с телефонов для сравнения
  - Владельцам G400 - за проверку тем на втором телефоне
  - Участникам форума - за разбор устройства файлов тем
  - Разработчикам Qt - за библиотеку, на которой стоят окна редактора
  - Independent JPEG Group - за библиотеку libjpeg, читающую картинки JPEG
(https://www.ijg.org)

Разработано:
Разработчики Koravel
Почта: не указана
Форум: обсуждения тем на форумах владельцев телефонов Samsung
2026
Сделано в открытом проекте Koravel</source>
        <translation>About Koravel
=============
Koravel
Version 1.0
An editor for the themes that SAMSUNG phones
of the Qualcomm platform create.
(For the U900 and G400, and other models too
where the right theme maps exist)

Thanks to:
  - the map testers, for checking color and picture addresses
  - U900 owners, for themes taken off their phones to compare
  - G400 owners, for trying the themes on a second phone
  - the forum members, for working out how theme files are built
  - the Qt developers, for the library the editor&apos;s windows stand on
  - the Independent JPEG Group, for libjpeg, which reads JPEG pictures
(https://www.ijg.org)

Made by:
the Koravel developers
E-mail: none given
Forum: theme threads on the forums of Samsung phone owners
2026
Made in the open Koravel project</translation>
    </message>
    <message>
        <source>Сведения о программе; остальные строки видны при прокрутке</source>
        <translation>About the program; scroll to see the rest</translation>
    </message>
</context>
<context>
    <name>TFitPictureDialog</name>
    <message>
        <source>Подгонка картинки</source>
        <translation>Fit picture</translation>
    </message>
    <message>
        <source>Заполнить экран (обрезать лишнее)</source>
        <translation>Fill the screen (crop the rest)</translation>
    </message>
    <message>
        <source>Рамка 3:4 вырезает часть картинки, и она занимает весь экран</source>
        <translation>The 3:4 frame cuts out part of the picture, which then fills the whole screen</translation>
    </message>
    <message>
        <source>Вписать целиком (поля цветом)</source>
        <translation>Fit it whole (colored margins)</translation>
    </message>
    <message>
        <source>Вся картинка без искажений, свободные края закрашены цветом полей</source>
        <translation>The whole picture, undistorted, with the free edges painted in the margin color</translation>
    </message>
    <message>
        <source>Растянуть</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>Вся картинка, растянутая или сжатая до 240x320</source>
        <translation>The whole picture, stretched or squeezed to 240x320</translation>
    </message>
    <message>
        <source>Цвет полей...</source>
        <translation>Margin color...</translation>
    </message>
    <message>
        <source>Цвет полей и прозрачных мест картинки</source>
        <translation>The color of the margins and of the transparent parts of the picture</translation>
    </message>
    <message>
        <source>Сгладить переходы цвета</source>
        <translation>Smooth color gradients</translation>
    </message>
    <message>
        <source>Рассеивать ошибку округления до 65 536 цветов экрана, чтобы плавные переходы не ложились полосами</source>
        <translation>Spread the error of rounding to the screen&apos;s 65,536 colors, so that smooth gradients show no bands</translation>
    </message>
    <message>
        <source>Так картинка будет выглядеть в теме</source>
        <translation>This is how the picture will look in the theme</translation>
    </message>
    <message>
        <source>В картинку:</source>
        <translation>Into picture:</translation>
    </message>
    <message>
        <source>Картинка темы, которую заменит подогнанная картинка</source>
        <translation>The theme picture the fitted picture replaces</translation>
    </message>
    <message>
        <source>Вставить в тему</source>
        <translation>Insert into theme</translation>
    </message>
    <message>
        <source>Записать картинку в выбранную картинку темы сразу, без «Сохранить в тему»</source>
        <translation>Write the picture into the chosen theme picture at once, without “Save to theme”</translation>
    </message>
</context>
<context>
    <name>TFramedPictureView</name>
    <message>
        <source>Рамку можно двигать мышью и стрелками, а менять её размер колесом мыши и клавишами + и -</source>
        <translation>Move the frame with the mouse or the arrow keys; resize it with the mouse wheel or the + and - keys</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Информация темы</source>
        <translation>Theme info</translation>
    </message>
    <message>
        <source>Название темы:</source>
        <translation>Theme name:</translation>
    </message>
    <message>
        <source>Сохранить в тему</source>
        <translation>Save to theme</translation>
    </message>
    <message>
        <source>Название файла заставки:</source>
        <translation>Screensaver file name:</translation>
    </message>
    <message>
        <source>Выбрать файл</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>Название файла набора</source>
        <translation>Dial screen file</translation>
    </message>
    <message>
        <source>номера:</source>
        <translation>name:</translation>
    </message>
    <message>
        <source>Добавить новый путь к файлу набора</source>
        <translation>Add a new dial screen path</translation>
    </message>
    <message>
        <source>Удалить набор</source>
        <translation>Remove dial screen</translation>
    </message>
    <message>
        <source>О файле:</source>
        <translation>File info:</translation>
    </message>
    <message>
        <source>Статус файла:</source>
        <translation>File status:</translation>
    </message>
    <message>
        <source>Не загружен</source>
        <translation>Not loaded</translation>
    </message>
    <message>
        <source>Имя файла:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Размер темы:</source>
        <translation>Theme size:</translation>
    </message>
    <message>
        <source>Редактор темы</source>
        <translation>Theme editor</translation>
    </message>
    <message>
        <source>Выберите номер цвета:</source>
        <translation>Choose a color:</translation>
    </message>
    <message>
        <source>Описание цвета:</source>
        <translation>Color description:</translation>
    </message>
    <message>
        <source>Текущий цвет в файле:</source>
        <translation>Color in the file:</translation>
    </message>
    <message>
        <source>Цвет (24 бита):</source>
        <translation>Color (24-bit):</translation>
    </message>
    <message>
        <source>Прозрачность: [0]</source>
        <translation>Transparency: [0]</translation>
    </message>
    <message>
        <source>Сохранить прозрачность</source>
        <translation>Save transparency</translation>
    </message>
    <message>
        <source>Выберите цвет для изменения:</source>
        <translation>Choose the new color:</translation>
    </message>
    <message>
        <source>Выбрать цвет</source>
        <translation>Choose color</translation>
    </message>
    <message>
        <source>Сохранить цвет</source>
        <translation>Save color</translation>
    </message>
    <message>
        <source>Замечания по картам тем:</source>
        <translation>Theme map notes:</translation>
    </message>
    <message>
        <source>Выберите номер жирности:</source>
        <translation>Choose a font weight:</translation>
    </message>
    <message>
        <source>Вкл/Выкл. жирность</source>
        <translation>Bold on/off</translation>
    </message>
    <message>
        <source>Сохранить жирность</source>
        <translation>Save font weight</translation>
    </message>
    <message>
        <source>Описание жирности:</source>
        <translation>Weight description:</translation>
    </message>
    <message>
        <source>Картинки темы</source>
        <translation>Theme pictures</translation>
    </message>
    <message>
        <source>Выберите нужную картинку:</source>
        <translation>Choose a picture:</translation>
    </message>
    <message>
        <source>Открыть картинку</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>Открыть тему</source>
        <translation>Open theme</translation>
    </message>
    <message>
        <source>Сохранить тему</source>
        <translation>Save theme</translation>
    </message>
    <message>
        <source>%1 б = %2 Кб</source>
        <translation>%1 B = %2 KB</translation>
    </message>
    <message>
        <source>Файл %1 уже существует.<byte value="xd"/>
Заменить его?</source>
        <translation>%1 already exists.<byte value="xd"/>
Do you want to replace it?</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Открыть тему</source>
        <translation>&amp;Open theme</translation>
    </message>
    <message>
        <source>&amp;Сохранить тему</source>
        <translation>&amp;Save theme</translation>
    </message>
    <message>
        <source>&amp;Ассоциировать программу с темами</source>
        <translation>&amp;Associate with theme files</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About Koravel</translation>
    </message>
    <message>
        <source>цвет (%1)</source>
        <translation>color (%1)</translation>
    </message>
    <message>
        <source>прозрачность (%1)</source>
        <translation>transparency (%1)</translation>
    </message>
    <message>
        <source>П&amp;равка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Отменить последнее изменение темы</source>
        <translation>Undo the last change to the theme</translation>
    </message>
    <message>
        <source>Снова внести в тему изменение, отменённое последним</source>
        <translation>Make the last undone change to the theme again</translation>
    </message>
    <message>
        <source>&amp;Вернуть несохранённую тему</source>
        <translation>Re&amp;cover unsaved theme</translation>
    </message>
    <message>
        <source>Открыть тему, изменения которой не были сохранены при закрытии программы</source>
        <translation>Open the theme whose changes were not saved when the program closed</translation>
    </message>
    <message>
        <source>&amp;Отменить: %1</source>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить: %1</source>
        <translation>&amp;Redo: %1</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>жирность (%1)</source>
        <translation>font weight (%1)</translation>
    </message>
    <message>
        <source>картинка (%1)</source>
        <translation>picture (%1)</translation>
    </message>
    <message>
        <source>название темы</source>
        <translation>theme name</translation>
    </message>
    <message>
        <source>файл набора номера</source>
        <translation>dial screen file</translation>
    </message>
    <message>
        <source>файл заставки</source>
        <translation>screensaver file</translation>
    </message>
    <message>
        <source>удаление набора номера</source>
        <translation>dial screen removal</translation>
    </message>
    <message>
        <source>Название темы, файлы заставки и набора номера, сведения о файле</source>
        <translation>The theme name, the screensaver and dial screen files, and file details</translation>
    </message>
    <message>
        <source>Цвета с прозрачностью и жирность шрифтов по картам colors.map и fontbold.map</source>
        <translation>Colors with their transparency, and font weights, from the maps colors.map and fontbold.map</translation>
    </message>
    <message>
        <source>Картинки темы по карте pictures.map: просмотр, загрузка из BMP или JPEG</source>
        <translation>The theme pictures listed in pictures.map: view them, or load them from BMP or JPEG</translation>
    </message>
    <message>
        <source>Открыть файл темы телефона (Ctrl+O)</source>
        <translation>Open a phone theme file (Ctrl+O)</translation>
    </message>
    <message>
        <source>Название темы, которое показывает телефон</source>
        <translation>The theme name the phone shows</translation>
    </message>
    <message>
        <source>Записать название в тему в памяти; в файл его запишет «Сохранить тему»</source>
        <translation>Write the name into the theme in memory; &quot;Save theme&quot; writes it to the file</translation>
    </message>
    <message>
        <source>Имя файла заставки, на который ссылается тема</source>
        <translation>The name of the screensaver file the theme refers to</translation>
    </message>
    <message>
        <source>Выбрать файл заставки: SWF, BMP, JPEG, GIF или PNG</source>
        <translation>Choose a screensaver file: SWF, BMP, JPEG, GIF or PNG</translation>
    </message>
    <message>
        <source>Записать имя файла заставки в тему в памяти; в файл его запишет «Сохранить тему»</source>
        <translation>Write the screensaver file name into the theme in memory; &quot;Save theme&quot; writes it to the file</translation>
    </message>
    <message>
        <source>Имя файла экрана набора номера, на который ссылается тема</source>
        <translation>The name of the dial screen file the theme refers to</translation>
    </message>
    <message>
        <source>Выбрать файл экрана набора номера (SWF)</source>
        <translation>Choose a dial screen file (SWF)</translation>
    </message>
    <message>
        <source>Записать имя файла набора номера в тему в памяти; в файл его запишет «Сохранить тему»</source>
        <translation>Write the dial screen file name into the theme in memory; &quot;Save theme&quot; writes it to the file</translation>
    </message>
    <message>
        <source>Открыть выбор и запись нового файла набора номера</source>
        <translation>Allow choosing and writing a new dial screen file</translation>
    </message>
    <message>
        <source>Убрать из темы в памяти ссылку на файл набора номера; в файл это запишет «Сохранить тему»</source>
        <translation>Remove the dial screen file reference from the theme in memory; &quot;Save theme&quot; writes this to the file</translation>
    </message>
    <message>
        <source>Состояние темы: не загружена, загружена, изменена в памяти или сохранена в файл</source>
        <translation>The theme&apos;s state: not loaded, loaded, modified in memory, or saved to a file</translation>
    </message>
    <message>
        <source>Имя открытого файла темы</source>
        <translation>The name of the open theme file</translation>
    </message>
    <message>
        <source>Размер открытого файла темы в байтах и килобайтах</source>
        <translation>The size of the open theme file in bytes and kilobytes</translation>
    </message>
    <message>
        <source>Цвет темы из карты colors.map</source>
        <translation>A theme color from the map colors.map</translation>
    </message>
    <message>
        <source>Описание выбранного цвета из карты</source>
        <translation>The map&apos;s description of the chosen color</translation>
    </message>
    <message>
        <source>Выбранный цвет, как он записан в теме</source>
        <translation>The chosen color as the theme holds it</translation>
    </message>
    <message>
        <source>Выбранный цвет в шестнадцатеричном виде, RRGGBB</source>
        <translation>The chosen color in hexadecimal, RRGGBB</translation>
    </message>
    <message>
        <source>Прозрачность выбранного цвета, от 0 до 100</source>
        <translation>The chosen color&apos;s transparency, from 0 to 100</translation>
    </message>
    <message>
        <source>Записать прозрачность в тему в памяти; в файл её запишет «Сохранить тему»</source>
        <translation>Write the transparency into the theme in memory; &quot;Save theme&quot; writes it to the file</translation>
    </message>
    <message>
        <source>Выбрать новый цвет в палитре</source>
        <translation>Choose a new color from the palette</translation>
    </message>
    <message>
        <source>Записать новый цвет в тему в памяти; в файл его запишет «Сохранить тему»</source>
        <translation>Write the new color into the theme in memory; &quot;Save theme&quot; writes it to the file</translation>
    </message>
    <message>
        <source>Новый цвет, выбранный в палитре</source>
        <translation>The new color chosen from the palette</translation>
    </message>
    <message>
        <source>Новый цвет в шестнадцатеричном виде, RRGGBB</source>
        <translation>The new color in hexadecimal, RRGGBB</translation>
    </message>
    <message>
        <source>Записи карт цветов и жирности, которые не подходят к открытой теме</source>
        <translation>Entries of the color and font weight maps that do not fit the open theme</translation>
    </message>
    <message>
        <source>Шрифт темы из карты fontbold.map</source>
        <translation>A theme font from the map fontbold.map</translation>
    </message>
    <message>
        <source>Жирный ли выбранный шрифт</source>
        <translation>Whether the chosen font is bold</translation>
    </message>
    <message>
        <source>Записать жирность в тему в памяти; в файл её запишет «Сохранить тему»</source>
        <translation>Write the font weight into the theme in memory; &quot;Save theme&quot; writes it to the file</translation>
    </message>
    <message>
        <source>Описание выбранного шрифта из карты</source>
        <translation>The map&apos;s description of the chosen font</translation>
    </message>
    <message>
        <source>Выбранная картинка темы или загруженная из файла, 240x320 точек</source>
        <translation>The chosen theme picture, or one loaded from a file, 240x320 pixels</translation>
    </message>
    <message>
        <source>Картинка темы из карты pictures.map</source>
        <translation>A theme picture from the map pictures.map</translation>
    </message>
    <message>
        <source>Загрузить картинку 240x320 точек из файла BMP или JPEG</source>
        <translation>Load a 240x320 picture from a BMP or JPEG file</translation>
    </message>
    <message>
        <source>Записать показанную картинку в тему в памяти; в файл её запишет «Сохранить тему»</source>
        <translation>Write the shown picture into the theme in memory; &quot;Save theme&quot; writes it to the file</translation>
    </message>
    <message>
        <source>Записи карты картинок, которые не подходят к открытой теме</source>
        <translation>Entries of the picture map that do not fit the open theme</translation>
    </message>
    <message>
        <source>Ход записи картинки в тему</source>
        <translation>Progress of writing the picture into the theme</translation>
    </message>
    <message>
        <source>Открыть файл темы телефона</source>
        <translation>Open a phone theme file</translation>
    </message>
    <message>
        <source>Открывать файлы .sty этой программой; выберите ещё раз, чтобы отменить</source>
        <translation>Open .sty files with this program; choose it again to stop</translation>
    </message>
    <message>
        <source>Закрыть программу; несохранённые изменения сохранятся в копии, её можно вернуть в меню «Правка»</source>
        <translation>Close the program; unsaved changes are kept in a copy that can be recovered from the &quot;Edit&quot; menu</translation>
    </message>
    <message>
        <source>Версия программы, благодарности и разработчики</source>
        <translation>The program&apos;s version, thanks and developers</translation>
    </message>
    <message>
        <source>Картинки (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>PNG-изображение (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>BMP-изображение, 24 бита (*.bmp)</source>
        <translation>BMP image, 24-bit (*.bmp)</translation>
    </message>
    <message>
        <source>&amp;Картинки</source>
        <translation>&amp;Pictures</translation>
    </message>
    <message>
        <source>Картинки любых форматов и размеров в тему и картинки темы в файлы</source>
        <translation>Pictures of any format and size into the theme, and the theme&apos;s pictures into files</translation>
    </message>
    <message>
        <source>&amp;Вставить картинку с подгонкой...</source>
        <translation>&amp;Insert and fit picture...</translation>
    </message>
    <message>
        <source>Открыть картинку любого формата и размера и подогнать её под экран 240x320</source>
        <translation>Open a picture of any format and size and fit it to the 240x320 screen</translation>
    </message>
    <message>
        <source>&amp;Сохранить картинку как...</source>
        <translation>&amp;Save picture as...</translation>
    </message>
    <message>
        <source>Сохранить показанную картинку в файл PNG или BMP</source>
        <translation>Save the shown picture to a PNG or BMP file</translation>
    </message>
    <message>
        <source>Сохранить все картинки &amp;темы...</source>
        <translation>Save all &amp;theme pictures...</translation>
    </message>
    <message>
        <source>Сохранить каждую картинку из списка в файл PNG в выбранной папке</source>
        <translation>Save every picture of the list to a PNG file in a folder you choose</translation>
    </message>
    <message>
        <source>Папка для картинок темы</source>
        <translation>Folder for the theme pictures</translation>
    </message>
    <message>
        <source>В папке %1 уже есть файлы с именами картинок темы (%2 из %3).<byte value="xd"/>
Заменить их?</source>
        <translation>The folder %1 already holds files named after the theme pictures (%2 of %3).<byte value="xd"/>
Replace them?</translation>
    </message>
    <message>
        <source>Сохранение картинок темы...</source>
        <translation>Saving the theme pictures...</translation>
    </message>
    <message>
        <source>Сохранение картинок</source>
        <translation>Saving pictures</translation>
    </message>
    <message>
        <source>Сохраняется %1 из %2: %3</source>
        <translation>Saving %1 of %2: %3</translation>
    </message>
    <message>
        <source>&amp;Сервис</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Открыть папку карт</source>
        <translation>&amp;Open map folder</translation>
    </message>
    <message>
        <source>&amp;Проверить карты...</source>
        <translation>&amp;Check maps...</translation>
    </message>
    <message>
        <source>Показать, где найдены файлы карт и что программа видит в каждой их строке</source>
        <translation>Show where the map files were found and what the program sees in each of their lines</translation>
    </message>
    <message>
        <source>Не удалось открыть папку карт в файловом менеджере.<byte value="xd"/>
Папка карт: %1</source>
        <translation>Could not open the map folder in the file manager.<byte value="xd"/>
Map folder: %1</translation>
    </message>
    <message>
        <source>Со&amp;хранить</source>
        <translation>Sa&amp;ve</translation>
    </message>
    <message>
        <source>Записать тему со всеми изменениями в открытый файл, без диалога</source>
        <translation>Write the theme with all its changes back to the opened file, without a dialog</translation>
    </message>
    <message>
        <source>&amp;Недавние темы</source>
        <translation>&amp;Recent themes</translation>
    </message>
    <message>
        <source>Темы, открытые или сохранённые последними</source>
        <translation>The themes opened or saved last</translation>
    </message>
    <message>
        <source>&amp;Очистить список</source>
        <translation>&amp;Clear the list</translation>
    </message>
    <message>
        <source>Убрать все темы из этого списка; сами файлы остаются</source>
        <translation>Remove every theme from this list; the files themselves stay</translation>
    </message>
    <message>
        <source>Вставлять некуда: ни одна картинка из карты pictures.map не помещается в эту тему</source>
        <translation>Nowhere to insert: no picture of the map pictures.map fits this theme</translation>
    </message>
    <message>
        <source>Записать тему со всеми изменениями в файл, выбранный в диалоге (Ctrl+Shift+S)</source>
        <translation>Write the theme with all its changes to a file chosen in a dialog (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Записать тему со всеми изменениями в файл, выбранный в диалоге</source>
        <translation>Write the theme with all its changes to a file chosen in a dialog</translation>
    </message>
    <message>
        <source>Не записано в тему: нажмите, чтобы записать</source>
        <translation>Not written into the theme: press to write it</translation>
    </message>
    <message>
        <source>Открыть в файловом менеджере вашу папку карт (%1): файлы карт берутся оттуда прежде папки программы</source>
        <translation>Open your map folder (%1) in the file manager: map files there are taken before those in the program folder</translation>
    </message>
    <message>
        <source>Копировать путь</source>
        <translation>Copy path</translation>
    </message>
    <message>
        <source>Положить путь папки карт в буфер обмена</source>
        <translation>Put the map folder&apos;s path on the clipboard</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Обзор &amp;темы</source>
        <translation>Theme &amp;overview</translation>
    </message>
    <message>
        <source>Все цвета, жирность шрифтов и картинки темы в одном окне, с правкой на месте</source>
        <translation>Every color, font weight and picture of the theme in one window, edited in place</translation>
    </message>
    <message>
        <source>Найти картинки, цвета и жирность шрифтов модели без карт по нескольким её темам и сохранить карты в вашу папку карт</source>
        <translation>Find the pictures, colours and font weights of a model without maps from a few of its themes, and save the maps into your maps folder</translation>
    </message>
    <message>
        <source>&amp;Создать карты...</source>
        <translation>&amp;Make maps...</translation>
    </message>
</context>
<context>
    <name>TMapCheckDialog</name>
    <message>
        <source>Проверка карт</source>
        <translation>Map check</translation>
    </message>
    <message>
        <source>Итог проверки трёх файлов карт</source>
        <translation>Summary of the check of the three map files</translation>
    </message>
    <message>
        <source>Что программа находит в каждой строке каждого файла карт</source>
        <translation>What the program finds in each line of each map file</translation>
    </message>
    <message>
        <source>Положить весь отчёт в буфер обмена</source>
        <translation>Copy the whole report to the clipboard</translation>
    </message>
    <message>
        <source>&amp;Копировать</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>Закрыть окно проверки</source>
        <translation>Close the check window</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>C&amp;lose</translation>
    </message>
</context>
<context>
    <name>TMapMaker</name>
    <message>
        <source>Мастер карт</source>
        <translation>Map maker</translation>
    </message>
    <message>
        <source>Выбрать темы...</source>
        <translation>Choose themes...</translation>
    </message>
    <message>
        <source>Выбрать папку с темами...</source>
        <translation>Choose a folder of themes...</translation>
    </message>
    <message>
        <source>Записать пробную тему...</source>
        <translation>Write a probe theme...</translation>
    </message>
    <message>
        <source>Сохранить карты</source>
        <translation>Save maps</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Выберите две или больше тем одной модели телефона, лучше восемь: чем больше тем, разных по цветам, тем больше записей найдётся.</source>
        <translation>Choose two or more themes of one phone model, eight is better: the more themes with different colours, the more entries are found.</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Адрес</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Значения в темах</source>
        <translation>Values in the themes</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Описание</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Оставить</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Темы одной модели телефона</source>
        <translation>Themes of one phone model</translation>
    </message>
    <message>
        <source>Папка с темами одной модели телефона</source>
        <translation>Folder of themes of one phone model</translation>
    </message>
    <message>
        <source>В папке %1 нет файлов тем (*.sty).</source>
        <translation>The folder %1 holds no theme files (*.sty).</translation>
    </message>
    <message>
        <source>Темы (%1, по %2 байт): %3</source>
        <translation>Themes (%1, %2 bytes each): %3</translation>
    </message>
    <message>
        <source>Старший байт пикселя первым</source>
        <translation>High byte of each pixel first</translation>
    </message>
    <message>
        <source>Младший байт пикселя первым</source>
        <translation>Low byte of each pixel first</translation>
    </message>
    <message>
        <source>Картинка</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>старший байт первым</source>
        <translation>high byte first</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Жирность</source>
        <translation>Font weight</translation>
    </message>
    <message>
        <source>Найдено картинок: %1, цветов: %2, флагов жирности: %3.</source>
        <translation>Found: %1 pictures, %2 colours, %3 font-weight flags.</translation>
    </message>
    <message>
        <source>Цвета и жирность находятся сравнением: выберите две или больше тем.</source>
        <translation>Colours and font weights are found by comparison: choose two or more themes.</translation>
    </message>
    <message>
        <source>Пробная тема</source>
        <translation>Probe theme</translation>
    </message>
    <message>
        <source>Пробная тема записана: %1<byte value="xd"/>
Загрузите её в телефон: каждый цвет, который она меняет, показан в первой картинке квадратом со своим номером. Впишите в таблицу, какой элемент телефона принял каждый цвет.</source>
        <translation>The probe theme is written: %1<byte value="xd"/>
Load it on the phone: each colour it changes is shown in the first picture as a square with its number. Type into the table which element of the phone took each colour.</translation>
    </message>
    <message>
        <source>В папке карт %1 уже есть: %2.<byte value="xd"/>
Заменить?</source>
        <translation>The maps folder %1 already holds: %2.<byte value="xd"/>
Replace them?</translation>
    </message>
</context>
<context>
    <name>TThemeOverview</name>
    <message>
        <source>&amp;Найти:</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>номер или часть описания</source>
        <translation>number or part of the description</translation>
    </message>
    <message>
        <source>Оставить строки, в номере или описании которых есть этот текст (регистр букв не важен)</source>
        <translation>Keep the rows whose number or description holds this text (letter case ignored)</translation>
    </message>
    <message>
        <source>Цвет №%1</source>
        <translation>Color #%1</translation>
    </message>
    <message>
        <source>&amp;Цвет выбранным...</source>
        <translation>&amp;Color for selected...</translation>
    </message>
    <message>
        <source>Выбрать один цвет в диалоге и записать его во все выбранные строки одним шагом</source>
        <translation>Choose one color in the dialog and write it into every selected row in one step</translation>
    </message>
    <message>
        <source>П&amp;розрачность:</source>
        <translation>T&amp;ransparency:</translation>
    </message>
    <message>
        <source>&amp;Задать выбранным</source>
        <translation>&amp;Set for selected</translation>
    </message>
    <message>
        <source>Записать эту прозрачность во все выбранные строки одним шагом</source>
        <translation>Write this transparency into every selected row in one step</translation>
    </message>
    <message>
        <source>&amp;Экспорт палитры...</source>
        <translation>&amp;Export palette...</translation>
    </message>
    <message>
        <source>Сохранить цвета темы в файл палитры GIMP (.gpl) с их описаниями</source>
        <translation>Save the theme&apos;s colors with their descriptions to a GIMP palette file (.gpl)</translation>
    </message>
    <message>
        <source>&amp;Импорт палитры...</source>
        <translation>&amp;Import palette...</translation>
    </message>
    <message>
        <source>Взять цвета из палитры GIMP (.gpl) для цветов с теми же номерами или описаниями, показав изменения перед записью</source>
        <translation>Take the colors of a GIMP palette (.gpl) for the colors of the same numbers or descriptions, showing the changes before writing</translation>
    </message>
    <message>
        <source>Ц&amp;вета</source>
        <translation>Co&amp;lors</translation>
    </message>
    <message>
        <source>Жирность №%1</source>
        <translation>Font weight #%1</translation>
    </message>
    <message>
        <source>&amp;Жирность шрифтов</source>
        <translation>Font &amp;weights</translation>
    </message>
    <message>
        <source>&amp;Картинки</source>
        <translation>&amp;Pictures</translation>
    </message>
    <message>
        <source>Обзор темы — %1</source>
        <translation>Theme overview — %1</translation>
    </message>
    <message>
        <source>Байт прозрачности выбранных цветов лежит за концом темы: ничего не записано.</source>
        <translation>The transparency byte of the selected colors lies past the end of the theme: nothing was written.</translation>
    </message>
    <message>
        <source>Палитра GIMP (*.gpl)</source>
        <translation>GIMP palette (*.gpl)</translation>
    </message>
    <message>
        <source>Экспорт палитры</source>
        <translation>Export palette</translation>
    </message>
    <message>
        <source>Импорт палитры</source>
        <translation>Import palette</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Палитра записана в %1: цветов %2.</source>
        <translation>Palette written to %1: %2 colors.</translation>
    </message>
    <message>
        <source>Файл %1 не прочитан как палитра.<byte value="xd"/>
%2</source>
        <translation>The file %1 was not read as a palette.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Палитра %1 не меняет ни одного цвета темы: совпадают %2, не найдены в карте %3.</source>
        <translation>The palette %1 changes no color of the theme: %2 already match, %3 are not in the map.</translation>
    </message>
    <message>
        <source>Палитра %1 изменит цветов: %2 (уже такие: %3, не найдены в карте: %4).</source>
        <translation>The palette %1 changes %2 colors (already so: %3, not in the map: %4).</translation>
    </message>
    <message>
        <source>%1 (%2): %3 → %4</source>
        <translation>%1 (%2): %3 → %4</translation>
    </message>
    <message>
        <source>Не найдены в карте:</source>
        <translation>Not in the map:</translation>
    </message>
    <message>
        <source>Записать в тему</source>
        <translation>Write into the theme</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>палитра (%1)</source>
        <translation>palette (%1)</translation>
    </message>
</context>
<context>
    <name>TextFields</name>
    <message>
        <source>Количество символов: %1</source>
        <extracomment>%1 counts the UTF-8 bytes the text takes in the theme.</extracomment>
        <translation>Characters: %1</translation>
    </message>
    <message>
        <source>Превышена допустимая длина названия темы!<byte value="xd"/>
Максимальная длина составляет: 99 символов.</source>
        <translation>The theme name is too long.<byte value="xd"/>
It can be at most 99 characters long.</translation>
    </message>
    <message>
        <source>Превышена допустимая длина названия файла часов!<byte value="xd"/>
Максимальная длина составляет: 51 символ.</source>
        <translation>The screensaver file name is too long.<byte value="xd"/>
It can be at most 51 characters long.</translation>
    </message>
    <message>
        <source>Превышена допустимая длина названия файла набора номера!<byte value="xd"/>
Максимальная длина составляет: 51 символ.</source>
        <translation>The dial screen file name is too long.<byte value="xd"/>
It can be at most 51 characters long.</translation>
    </message>
    <message>
        <source>Символы %1 недопустимы в названии файла!</source>
        <translation>A file name cannot contain any of the characters %1</translation>
    </message>
</context>
<context>
    <name>ThemeFile</name>
    <message>
        <source>Выбранный файл не является файлом тем телефонов SAMSUNG!</source>
        <translation>The chosen file is not a SAMSUNG phone theme.</translation>
    </message>
</context>
<context>
    <name>ThemeStatus</name>
    <message>
        <source>Не загружен</source>
        <translation>Not loaded</translation>
    </message>
    <message>
        <source>Загружен</source>
        <translation>Loaded</translation>
    </message>
    <message>
        <source>Изменен</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Сохранен</source>
        <translation>Saved</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Для открытия новой темы в том же окне используйте технологию Drag &amp; Drop.</source>
        <translation>To open another theme in the same window, drag and drop its file onto the window.</translation>
    </message>
</context>
</TS>

// set: the edits the window's text, colour and font-weight editors make, checked all before any is written.

#include "base/PathText.h"
#include "cli/Cli.h"
#include "editors/ColorEntry.h"
#include "editors/FontWeight.h"
#include "theme/TextFields.h"

#include <QRegularExpression>

#include <map>

// Turns the repeated options into checked EntryEdit records, loads the theme, applies the edits to
// it in memory and saves once at the end. Mistakes gather in two lists: badValues ends the command
// before the theme is read, refusals ends it before Save, and each is reported whole. Text fields
// are edited first, then colours, transparencies and weights, in the order of the readEdits calls.
// When an entry is given twice for the same option, the later value is written over the earlier
// one.
static const QString OutputOption = QStringLiteral("o");
static const QString NameOption = QStringLiteral("name");
static const QString ClockOption = QStringLiteral("clock");
static const QString DialOption = QStringLiteral("dial");
static const QString NoDialOption = QStringLiteral("no-dial");
static const QString ColorOption = QStringLiteral("color");
static const QString TransparencyOption = QStringLiteral("transparency");
static const QString BoldOption = QStringLiteral("bold");

void Cli::SetOptions(QCommandLineParser& parser) const
{
    parser.addOption({{OutputOption, QStringLiteral("output")}, tr("Записываемый файл темы."), QStringLiteral("OUT")});
    parser.addOption({NameOption, tr("Название темы (не больше 99 байт UTF-8)."), QStringLiteral("TEXT")});
    parser.addOption({ClockOption, tr("Файл заставки; в тему записывается его имя."), QStringLiteral("FILE")});
    parser.addOption({DialOption, tr("Файл экрана набора; в тему записывается его имя."), QStringLiteral("FILE")});
    parser.addOption({NoDialOption, tr("Убрать файл экрана набора из темы.")});
    parser.addOption({ColorOption, tr("Пункт цвета N получает цвет RRGGBB (шестнадцатеричный). Можно повторять."),
                      QStringLiteral("N=RRGGBB")});
    parser.addOption({TransparencyOption,
                      tr("Прозрачность пункта цвета N становится V (от 0 до 100). Можно повторять."),
                      QStringLiteral("N=V")});
    parser.addOption({BoldOption, tr("Пункт жирности N становится жирным (1) или нет (0). Можно повторять."),
                      QStringLiteral("N=0|1")});
}

namespace {

// One --color, --transparency or --bold, its value checked.
struct EntryEdit
{
    // Part tells which field below holds the value: color for Color, value for the other two.
    enum class Part { Color, Transparency, Bold };
    Part part;
    MapKind kind;
    // Counted from 1. The upper limit is not checked until the map is bound.
    qint64 number;
    QString option; // as given, for messages
    QString color; // RRGGBB in upper case
    int value = 0; // a transparency, or the flag 0 or 1
};

} // namespace

int Cli::Set(const QCommandLineParser& parser, const QStringList& positional)
{
    if (!parser.isSet(OutputOption))
        return Usage(tr("команде set нужен -o OUT"));
    if (parser.isSet(DialOption) && parser.isSet(NoDialOption))
        return Usage(tr("--dial и --no-dial исключают друг друга"));

    QStringList badValues; // a wrong command line: said before the theme is read
    QStringList refusals;
    std::vector<EntryEdit> edits;
    // Each value is checked here, before the theme is read; the entries are checked against the theme.
    const auto readEdits = [&](const QString& option, EntryEdit::Part part, const QString& rule,
                               const auto& readValue) {
        // Colour and transparency edits use the same map, so N means the same entry in both
        // options.
        const MapKind kind = part == EntryEdit::Part::Bold ? MapKind::FontBold : MapKind::Colors;
        for (const QString& given : parser.values(option)) {
            const QString shown = QStringLiteral("--%1 %2").arg(option, given);
            // The first "=" splits the text: "12=#00ff7f" gives position 2, number 12 and the
            // value "#00ff7f".
            const qsizetype equals = given.indexOf(u'=');
            const std::optional<qint64> number = EntryNumberOf(given.left(equals));
            // The 0 is a filler for a missing number. Such an edit goes to badValues below and is
            // not stored.
            EntryEdit edit {part, kind, number.value_or(0), shown, {}, 0};
            // Both tests are needed. Without "=" the position is -1 and left(-1) returns the whole
            // text, so "--bold 1" would give number 1, and mid(0) would then offer the same "1" as
            // a valid value.
            if (equals < 0 || !number)
                badValues << tr("%1: номер пункта, считая с 1, пишется перед \"=\"").arg(shown);
            else if (!readValue(given.mid(equals + 1), edit))
                badValues << QStringLiteral("%1: %2").arg(shown, rule);
            else
                edits.push_back(edit);
        }
    };
    // RRGGBB, or #RRGGBB as colour pickers copy it.
    static const QRegularExpression colorText(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    readEdits(ColorOption, EntryEdit::Part::Color, tr("цвет - это шесть шестнадцатеричных цифр, RRGGBB или #RRGGBB"),
              [](const QString& text, EntryEdit& edit) {
                  const QRegularExpressionMatch match = colorText.match(text);
                  // Group 1 leaves out the "#", so "#00ff7f" is stored as "00FF7F". After a failed
                  // match the capture is empty, but the false returned next keeps the edit from
                  // being stored.
                  edit.color = match.captured(1).toUpper();
                  return match.hasMatch();
              });
    readEdits(TransparencyOption, EntryEdit::Part::Transparency, tr("прозрачность - это целое число от 0 до 100"),
              [](const QString& text, EntryEdit& edit) {
                  bool ok = false;
                  edit.value = text.toInt(&ok);
                  // The order matters: toInt fails on an empty text, so front() is not called on
                  // one. The digit test turns away forms that toInt accepts, such as "+5", "-0" or
                  // a leading space.
                  return ok && edit.value >= 0 && edit.value <= 100 && text.front().isDigit();
              });
    readEdits(BoldOption, EntryEdit::Part::Bold, tr("значение - 0 или 1"), [](const QString& text, EntryEdit& edit) {
        // Anything but "1" becomes 0 here; the return below is what separates a real "0" from a
        // wrong value.
        edit.value = text == QStringLiteral("1") ? 1 : 0;
        return text == QStringLiteral("0") || text == QStringLiteral("1");
    });

    if (!badValues.isEmpty()) {
        // All but the last message are said here and the last goes to Usage, which also gives the
        // exit status. With three bad values, two are said and the third is passed on. The list is
        // known not to be empty, as sliced and constLast require.
        for (const QString& badValue : badValues.sliced(0, badValues.size() - 1))
            Say(QStringLiteral("%1: %2").arg(QCoreApplication::applicationName(), badValue));
        return Usage(badValues.constLast());
    }

    int status = ExitSuccess;
    std::optional<ThemeStream> theme = LoadTheme(positional[0], status);
    if (!theme)
        return status;

    // Every edit goes into the theme in memory; the file is written only when none was refused.
    const auto noteRefusal = [&](const SaveOutcome& outcome) {
        // Only Refused stops the save; the other outcomes let the command go on.
        if (outcome.result == SaveOutcome::Result::Refused)
            refusals << outcome.refusal;
    };
    if (parser.isSet(NameOption))
        noteRefusal(SaveThemeName(*theme, parser.value(NameOption)));
    // As the window's file choice does, the reference takes the file's name without its folder.
    const auto saveReference = [&](TextField field, const QString& file) {
        noteRefusal(SaveFileReference(*theme, field, FileNamePart(file)));
    };
    if (parser.isSet(ClockOption))
        saveReference(TextField::Clock, parser.value(ClockOption));
    if (parser.isSet(DialOption))
        saveReference(TextField::Dial, parser.value(DialOption));
    if (parser.isSet(NoDialOption))
        ClearDialReference(*theme);

    // Binds each map at most once, and only if an edit needs it. A kind has three states: no key
    // while not yet tried, a key without a value when the map is missing, and a key with its
    // entries.
    std::map<MapKind, std::optional<std::vector<BoundEntry>>> maps;
    for (const EntryEdit& edit : edits) {
        if (!maps.contains(edit.kind)) {
            maps[edit.kind] = BindMap(edit.kind, theme->Size(), false);
            // Said inside the first-time branch, so three --color edits without a colour map give
            // one refusal, not three. The edits themselves are skipped by the test below.
            if (!maps[edit.kind])
                refusals << MissingMapText(edit.kind);
        }
        if (!maps[edit.kind])
            continue;
        // Guards the indexing below, where entry N lies at N - 1. After a refusal the loop goes
        // on, so that the remaining edits are checked and reported in the same run.
        if (const QString refusal = EntryNumberRefusal(edit.kind, *maps[edit.kind], edit.number); !refusal.isEmpty()) {
            refusals << QStringLiteral("%1: %2").arg(edit.option, refusal);
            continue;
        }
        const BoundEntry& entry = (*maps[edit.kind])[size_t(edit.number - 1)];
        // The last branch is the transparency. Its byte can lie outside the theme even when the
        // entry number was accepted, so the result of that write is looked at.
        if (edit.part == EntryEdit::Part::Bold)
            WriteFontWeight(*theme, entry.address, edit.value == 1);
        else if (edit.part == EntryEdit::Part::Color)
            WriteColor(*theme, entry.address, edit.color);
        else if (!WriteTransparency(*theme, entry.address, edit.value))
            refusals << tr("%1: байт прозрачности пункта лежит вне темы").arg(edit.option);
    }

    // Some edits may already be in the theme in memory by now. Returning before Save drops them
    // together with it, so a partly edited theme is not written.
    if (!refusals.isEmpty()) {
        for (const QString& refusal : refusals)
            Say(refusal);
        return ExitRefused;
    }
    theme->Save(parser.value(OutputOption));
    return ExitSuccess;
}

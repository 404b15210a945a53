// Masks and data-bound edits.
#include "GuiTestSupport.h"

#include "data/Errors.h"
#include "data/Query.h"
#include "support/TestDatabase.h"
#include "widgets/ControlFactory.h"
#include "widgets/EditMask.h"
#include "widgets/Edits.h"
#include "widgets/TypedValues.h"

#include <QAction>
#include <QClipboard>
#include <QGridLayout>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace widgets;

// Checks edit masks, data-bound edits and the reading of typed times, from plain tables of cases
// to whole sequences of focus and keys. A bound edit loads its text from the field, holds what is
// typed, and writes it when it loses the focus or the dataset posts. Refused text leaves the
// stored value alone, and after a loss of focus it also brings a message and the focus back. The
// fixtures therefore have a second edit to move to. A message is announced with messages.expect()
// before the step that raises it, and processEvents() runs before the returned focus is checked.
struct MaskCase {
    const char* mask;
    const char* qtMask;
    const char* display;  // as the edit shows it
    const char* stored;   // what the edit writes
};

class EditMaskCases : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskCases, TranslatesAndExtractsTheStoredText)
{
    const MaskCase& c = GetParam();
    const EditMask mask{QString::fromUtf8(c.mask)};
    // In Qt's mask language 9 requires a digit and 0 merely permits one, the reverse of the source
    // mask, so 90:00 turns into 09:99. The leading ! is dropped, and an escaped A keeps its
    // backslash because a bare A would ask Qt for a letter.
    EXPECT_EQ(mask.qtInputMask(), QString::fromUtf8(c.qtMask));
    // valueText() takes the text with the blanks still in it. The leading blank of "_8:30" is
    // dropped, and a mask holding nothing but blanks gives an empty text rather than a lone colon.
    EXPECT_EQ(mask.valueText(QString::fromUtf8(c.display)), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, EditMaskCases,
    ::testing::Values(MaskCase{"!90:00;1;_", "09:99;_", "08:30", "08:30"},
                      MaskCase{"!90:00;1;_", "09:99;_", "__:__", ""},  // nothing typed: empty
                      MaskCase{"!90:00;1;_", "09:99;_", "_8:30", "8:30"},
                      MaskCase{"00/00/0000;0;_", "99/99/9999;_", "15/12/2026", "15122026"},  // literals not saved
                      MaskCase{">LL;1; ", ">AA; ", "SP", "SP"},
                      MaskCase{"\\A-000;1;_", "\\A-999;_", "A-123", "A-123"}));  // an escaped letter stays a literal

TEST(EditMask, PutsBackLiteralsThatAreNotStored)
{
    const EditMask mask(QStringLiteral("00/00/0000;0;_"));
    // The reverse of valueText(): the eight digits fill the digit places and the slashes are put
    // back between them.
    EXPECT_EQ(mask.editText(QStringLiteral("15122026")), QStringLiteral("15/12/2026"));
    // This mask stores its literals, so the text already has its colon and must not gain a second
    // one.
    EXPECT_EQ(EditMask(QStringLiteral("!90:00;1;_")).editText(QStringLiteral("08:30")), QStringLiteral("08:30"));
}

// Two edits in one active window: edit is the one under test, and other is there to take the focus
// away. SetUp() gives edit its source but no field, so a test picks the field with bind() or
// setDataField().
class DBEditTest : public GuiTest {
protected:
    void SetUp() override
    {
        table = sampleTable();
        source = std::make_unique<data::DataSource>(table.get());
        auto* layout = new QVBoxLayout(&window);
        edit = new DBEdit(&window, QStringLiteral("DBEdit1"));
        other = new DBEdit(&window, QStringLiteral("DBEdit2"));
        layout->addWidget(edit);
        layout->addWidget(other);
        other->setDataSource(source.get());
        other->setDataField(QStringLiteral("NOME"));
        edit->setDataSource(source.get());
        // Without an active window setFocus() would not deliver the focus changes on which the
        // writing depends.
        showActive(window);
    }

    // Gives edit the focus as well, so that a later other->setFocus() is a real loss of focus.
    void bind(const char* field)
    {
        edit->setDataField(QString::fromUtf8(field));
        edit->setFocus();
    }

    // Selecting everything first makes the keys replace the loaded text. The new text stays
    // pending, because the focus remains in the edit.
    void typeOver(const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    QWidget window;
    std::unique_ptr<data::DataSet> table;
    std::unique_ptr<data::DataSource> source;
    DBEdit* edit = nullptr;
    DBEdit* other = nullptr;
};

TEST_F(DBEditTest, ShowsTheDisplayFormatAndEditsThePlainText)
{
    table->fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,##0.00"));
    table->edit();
    table->fieldByName(QStringLiteral("VALOR")).setAsFloat(1234.5);
    edit->setDataField(QStringLiteral("VALOR"));
    // The display format applies while the edit is not focused: 1234.5 under #,##0.00 shows as
    // 1.234,50. With the focus it shows 1234,5, without the grouping point, which is the form the
    // user types.
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("1.234,50"));
    edit->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("1234,5"));
}

TEST_F(DBEditTest, WritesTypedTextWhenLeftAndStartsAnEdit)
{
    bind("VALOR");
    typeOver(QStringLiteral("7,25"));
    EXPECT_EQ(table->state(), data::DataSetState::Browse);  // nothing written while typing
    // Leaving is what writes: it starts the edit that no one asked for before, then converts 7,25
    // and stores it.
    other->setFocus();
    EXPECT_EQ(table->state(), data::DataSetState::Edit);
    EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("VALOR")).asFloat(), 7.25);
}

// shownAfter is the text the edit goes back to, which is the stored value and not the refused
// typing.
struct RefusedText {
    const char* field;
    const char* typed;
    const char* message;
    const char* shownAfter;
};

class DBEditRefuses : public DBEditTest, public ::testing::WithParamInterface<RefusedText> {};

TEST_P(DBEditRefuses, TextItCannotConvertAndKeepsTheStoredValue)
{
    const RefusedText& c = GetParam();
    table->edit();
    bind(c.field);
    // A copy made before the typing, so the later comparison shows that nothing was written,
    // whatever the row holds.
    const data::Value before = table->fieldByName(QString::fromUtf8(c.field)).value();
    int exits = 0;
    edit->OnExit = [&](QObject*) { ++exits; };
    // Announced before the typing because the message comes up inside other->setFocus(), during
    // the loss of focus.
    messages.expect(MsgType::Error, QString::fromUtf8(c.message));
    typeOver(QString::fromUtf8(c.typed));
    other->setFocus();
    EXPECT_EQ(table->fieldByName(QString::fromUtf8(c.field)).value(), before);
    EXPECT_EQ(edit->text(), QString::fromUtf8(c.shownAfter));
    EXPECT_EQ(exits, 0);  // the exit check does not run on refused text
    // Runs queued events, so that a return of the focus which waits for the current focus change
    // to end has taken place before the check.
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());  // the focus goes back to the edit
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, DBEditRefuses,
    ::testing::Values(RefusedText{"VALOR", "12a", "'12a' não é um valor numérico válido para o campo 'VALOR'", "12,5"},
                      RefusedText{"CODIGO", "1,5", "'1,5' não é um valor inteiro válido para o campo 'CODIGO'", "1"},
                      RefusedText{"DATA", "31/02/2026", "'31/02/2026' não é uma data válida para o campo 'DATA'",
                                  "15/12/2026"}));

// Limits taken from the bound column's declared type, checked as the user leaves the control;
// the refusal names the field as the label on the screen does and says the limit.
struct ColumnLimitCase {
    const char* column;
    const char* typed;
    const char* message;  // empty: accepted
    // Not read for the OBS cases, which compare the field's text with typed.
    double stored;        // the value held afterwards (the row's 1 when refused)
};

// Works like DBEditTest but over a query on a SQLite table, because the limits come from the
// declared column types. NUMBER(5,2) leaves 5 - 2 = 3 integer digits, so its greatest value is
// 999,99. NUMBER(3,3) leaves none, so its greatest is 0,999.
class ColumnLimits : public GuiTest, public ::testing::WithParamInterface<ColumnLimitCase> {
protected:
    void SetUp() override
    {
        db = testing_support::memoryDatabase(QStringLiteral(
            "CREATE TABLE T (ID NUMBER(10) PRIMARY KEY, PERC NUMBER(5,2), DIAS NUMBER(4), SERIE NUMBER(2),"
            " GRANDE NUMBER(10), LIVRE NUMBER, TAXA NUMBER(3,3), OBS VARCHAR2(10));"
            "INSERT INTO T VALUES (7, 1, 1, 1, 1, 1, 0.1, 'abc');"));
        query = std::make_unique<data::Query>(db.get());
        query->sql().add(QStringLiteral("SELECT * FROM T"));
        query->open();
        source = std::make_unique<data::DataSource>(query.get());
        auto* layout = new QFormLayout(&window);
        edit = new DBEdit(&window, QStringLiteral("DBEdit1"));
        memo = new DBMemo(&window, QStringLiteral("DBMemo1"));
        other = new DBEdit(&window, QStringLiteral("DBEdit2"));
        // The messages drop the shortcut mark and the colon: "Limite &Troca:" is reported as
        // "Limite Troca".
        auto* caption = new QLabel(QStringLiteral("Limite &Troca:"), &window);
        // The buddy link is how a control finds the caption to use in its messages.
        caption->setBuddy(edit);
        layout->addRow(caption, edit);
        layout->addRow(QStringLiteral("Observação"), memo);  // the form layout makes the label its buddy
        layout->addRow(other);
        showActive(window);
    }

    data::Field& field(const char* name) { return query->fieldByName(QString::fromUtf8(name)); }

    std::unique_ptr<data::SqliteConnection> db;
    std::unique_ptr<data::Query> query;
    std::unique_ptr<data::DataSource> source;
    // Declared after the database, query and source, so the window and its bound controls are
    // destroyed before them.
    QWidget window;
    DBEdit* edit = nullptr;
    DBMemo* memo = nullptr;
    DBEdit* other = nullptr;
};

TEST_P(ColumnLimits, RefuseWhatDoesNotFitAsTheUserLeavesTheField)
{
    const ColumnLimitCase& c = GetParam();
    const bool text = QString::fromUtf8(c.column) == u"OBS";
    // The cast gives both branches of the conditional a common type, as the memo and edit pointers
    // do not convert to each other.
    QWidget* control = text ? static_cast<QWidget*>(memo) : edit;
    if (text) {
        memo->setDataSource(source.get());
        memo->setDataField(QStringLiteral("OBS"));
    } else {
        edit->setDataSource(source.get());
        edit->setDataField(QString::fromUtf8(c.column));
    }
    const data::Value before = field(c.column).value();
    // An empty message marks a case that must be accepted.
    const bool refused = *c.message != 0;
    if (refused)
        messages.expect(MsgType::Error, QString::fromUtf8(c.message));
    // The focus comes before the selection, since taking it may replace the formatted text with
    // the plain one.
    control->setFocus();
    if (text) {
        memo->selectAll();
    } else {
        edit->selectAll();
    }
    QTest::keyClicks(control, QString::fromUtf8(c.typed));
    other->setFocus();
    QApplication::processEvents();
    if (refused) {
        EXPECT_EQ(field(c.column).value(), before);
        EXPECT_TRUE(control->hasFocus());  // back to the field to mend it
    } else if (text) {
        EXPECT_EQ(field(c.column).asString(), QString::fromUtf8(c.typed));
    } else {
        EXPECT_DOUBLE_EQ(field(c.column).asFloat(), c.stored);
    }
    // What the edit accepts, the database stores.
    if (query->editing())
        query->post();
    // Checks that the edit's limits are no wider than the column's. The post above is conditional
    // because a refused text may leave no edit open. The streamed column and text tell which case
    // failed.
    EXPECT_NO_THROW(query->applyUpdates()) << c.column << " " << c.typed;
}

// The limit is checked on the rounded value. 999,994 rounds down to 999,99 and fits, while 999,995
// would round up to 1000,00 and need a fourth integer digit. Limits in the messages are written
// with grouping points, as in 9.999. LIVRE declares no precision and takes all fifteen digits.
INSTANTIATE_TEST_SUITE_P(
    KindsOfColumns, ColumnLimits,
    ::testing::Values(
        ColumnLimitCase{"PERC", "999,99", "", 999.99},
        ColumnLimitCase{"PERC", "999,994", "", 999.99},  // rounded to the scale, as stored
        ColumnLimitCase{"PERC", "1000", "Limite Troca: no máximo 999,99", 1},
        ColumnLimitCase{"PERC", "999,995", "Limite Troca: no máximo 999,99", 1},
        ColumnLimitCase{"PERC", "-1000", "Limite Troca: no mínimo -999,99", 1},
        ColumnLimitCase{"PERC", "abc", "'abc' não é um valor numérico válido para o campo 'Limite Troca'", 1},
        ColumnLimitCase{"TAXA", "0,999", "", 0.999},  // no integer digit at all
        ColumnLimitCase{"TAXA", "1", "Limite Troca: no máximo 0,999", 1},
        ColumnLimitCase{"DIAS", "9999", "", 9999},
        ColumnLimitCase{"DIAS", "10000", "Limite Troca: no máximo 9.999", 1},
        ColumnLimitCase{"DIAS", "1,5", "'1,5' não é um valor inteiro válido para o campo 'Limite Troca'", 1},
        ColumnLimitCase{"SERIE", "100", "Limite Troca: no máximo 99", 1},  // the precision, not the type's range
        ColumnLimitCase{"GRANDE", "9999999999", "", 9999999999.0},
        ColumnLimitCase{"GRANDE", "10000000000", "Limite Troca: no máximo 9.999.999.999", 1},
        ColumnLimitCase{"LIVRE", "123456789012345", "", 123456789012345.0},  // no declared precision
        ColumnLimitCase{"OBS", "0123456789", "", 0},
        ColumnLimitCase{"OBS", "0123456789X", "Observação: no máximo 10 caracteres", 0}));

// Uses the parameterized fixture through TEST_F, which works as long as neither SetUp() nor this
// body calls GetParam(): there is no parameter here.
TEST_F(ColumnLimits, AControlWithoutACaptionNamesTheColumnAndAnEditHoldsTheTextLength)
{
    auto* bare = new DBEdit(&window, QStringLiteral("DBEdit3"));
    // addWidget() makes no label, unlike addRow() with a text. The control has no caption to name,
    // and the message falls back on the column, PERC.
    window.layout()->addWidget(bare);
    // A child added to a window that is already visible stays hidden until it is shown, and a
    // hidden control cannot take the focus.
    bare->show();
    bare->setDataSource(source.get());
    bare->setDataField(QStringLiteral("PERC"));
    messages.expect(MsgType::Error, QStringLiteral("PERC: no máximo 999,99"));
    bare->setFocus();
    bare->selectAll();
    QTest::keyClicks(bare, QStringLiteral("1000"));
    other->setFocus();

    edit->setDataSource(source.get());
    edit->setDataField(QStringLiteral("OBS"));
    // A single-line edit takes its length from VARCHAR2(10) as it is bound, so excess text can be
    // stopped during typing. The memo's case above is checked as the memo is left.
    EXPECT_EQ(edit->maxLength(), 10);
}

TEST_F(DBEditTest, RefusedTextStopsThePostThatAskedForIt)
{
    table->edit();
    bind("VALOR");
    typeOver(QStringLiteral("abc"));
    // post() first asks the controls for their pending text. A refusal there surfaces as an
    // exception for the caller, so no message is announced, and the row stays in edit state with
    // its 12.5.
    EXPECT_THROW(table->post(), data::DataSetError);
    EXPECT_EQ(table->state(), data::DataSetState::Edit);
    EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("VALOR")).asFloat(), 12.5);

    // The refusal does not lock the edit: typing over the text is enough for the next post to
    // succeed, with no change of focus between.
    typeOver(QStringLiteral("3"));
    table->post();  // pending text is written before the post
    EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("VALOR")).asFloat(), 3.0);
}

TEST_F(DBEditTest, MaskedEditWritesTheMaskText)
{
    table->edit();
    bind("NOME");
    edit->setEditMask(QStringLiteral("!90:00;1;_"));
    edit->setFocus();
    // The keys fill the mask from the first place, and Qt steps over the colon, so four digits are
    // enough. The field gets the colon too, because this mask stores its literals.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("0830"));
    other->setFocus();
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("08:30"));
}

// The check of the typed text runs before it is written: it may tidy the text, or refuse it
// with its own message, keeping the stored value and the focus.
TEST_F(DBEditTest, OnValidateTidiesOrRefusesTheTypedText)
{
    table->edit();
    bind("NOME");
    // The text comes by reference, so what the handler leaves in it is what gets written: "filial"
    // is stored as "FILIAL". Setting error stops the write and shows errorText instead.
    edit->OnValidate = [](QObject*, QString& text, QString& errorText, bool& error) {
        if (text == QStringLiteral("x")) {
            errorText = QStringLiteral("Texto recusado");
            error = true;
        }
        text = text.toUpper();
    };
    typeOver(QStringLiteral("filial"));
    other->setFocus();
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("FILIAL"));

    messages.expect(MsgType::Error, QStringLiteral("Texto recusado"));
    typeOver(QStringLiteral("x"));
    other->setFocus();
    // Still the value of the first round: the refused "x" was not written in either case.
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("FILIAL"));
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
}

// A time edit shows the time of a date-time and writes the typed time on the day zero; an
// empty edit writes null and an impossible time is refused.
TEST_F(DBEditTest, TimeEditShowsAndWritesTimesOfDay)
{
    auto* hora = new DBTimeEdit(&window, QStringLiteral("DBTimeEdit1"));
    window.layout()->addWidget(hora);
    hora->show();
    hora->setDataSource(source.get());
    hora->setDataField(QStringLiteral("DATA"));
    table->edit();
    // 7.5 / 24 of a day is 07:30. The whole part, day 46000, does not appear in a time edit.
    table->fieldByName(QStringLiteral("DATA")).setValue(data::Value::dateTime(46000 + 7.5 / 24));
    EXPECT_EQ(hora->text(), QStringLiteral("07:30"));

    // Enters a time as a user would and leaves the edit. Delete empties the places of the mask
    // first, so an empty texto presses no further key and leaves the edit blank.
    const auto digita = [&](const QString& texto) {
        hora->setFocus();
        hora->selectAll();
        QTest::keyClick(hora, Qt::Key_Delete);
        QTest::keyClicks(hora, texto);
        other->setFocus();
    };
    digita(QStringLiteral("1815"));
    // A time is a fraction of a day: 18:15 is 1095 of 1440 minutes, about 0.76. The write puts it
    // on day zero, so the date the field held before is replaced.
    EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("DATA")).asDateTime(), (18 * 60 + 15) / 1440.0);
    EXPECT_EQ(hora->text(), QStringLiteral("18:15"));

    // The text quoted in the message has the colon of the mask although only the digits are typed.
    // The edit has no caption, so the field name DATA stands in.
    messages.expect(MsgType::Error, invalidTimeOfDayMessage(QStringLiteral("25:00"), QStringLiteral("DATA")));
    digita(QStringLiteral("2500"));
    EXPECT_DOUBLE_EQ(table->fieldByName(QStringLiteral("DATA")).asDateTime(), (18 * 60 + 15) / 1440.0);
    // Lets the focus return after the refusal before the next entry begins, so that it does not
    // come in the middle of it.
    QApplication::processEvents();

    digita(QString());
    EXPECT_TRUE(table->fieldByName(QStringLiteral("DATA")).isNull());
}

TEST_F(DBEditTest, FollowsTheRecordAndSurvivesAReopenedDataSet)
{
    bind("NOME");
    // With the focus elsewhere the edit has no pending text of its own and shows whatever the
    // current row holds.
    other->setFocus();
    table->append();
    table->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Filial"));
    EXPECT_EQ(edit->text(), QStringLiteral("Filial"));
    table->post();
    // Back to the sample's row from the one just posted, to show that moving the cursor also
    // refreshes the edit.
    table->first();
    EXPECT_EQ(edit->text(), QStringLiteral("Matriz"));
    table->close();
    EXPECT_EQ(edit->text(), QString());
    // The qualified call reads Qt's own flag on the widget. With its dataset closed the edit has
    // no row to write to, so it must not accept typing.
    EXPECT_TRUE(edit->QLineEdit::isReadOnly());
}

TEST(DBMemo, EnterTypesANewLineAndTheTextIsWrittenOnPost)
{
    // Called by hand because this test does not use the GuiTest fixture.
    widgets::testing::reportFailuresToGTest();
    auto table = sampleTable();
    data::DataSource source(table.get());
    DBMemo memo(nullptr, QStringLiteral("DBMemo1"));
    memo.setDataSource(&source);
    memo.setDataField(QStringLiteral("NOME"));
    EXPECT_TRUE(isMultiLineTextBox(&memo));
    table->edit();
    memo.setFocus();
    memo.selectAll();
    // The memo is not shown; QTest sends the keys straight to the widget. The text is fetched by
    // the post below and not by a loss of focus.
    QTest::keyClicks(&memo, QStringLiteral("a"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, QStringLiteral("b"));
    table->post();
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("a\nb"));
}

// Typing into a browsing row: the edit that the memo starts must not wipe what was typed.
TEST(DBMemo, TextTypedWhileTheRowIsBrowsingIsWrittenWhenTheMemoIsLeft)
{
    widgets::testing::reportFailuresToGTest();
    auto table = sampleTable();
    data::DataSource source(table.get());
    QWidget window;
    auto* memo = new DBMemo(&window, QStringLiteral("DBMemo1"));
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(memo);
    layout->addWidget(other);
    memo->setDataSource(&source);
    memo->setDataField(QStringLiteral("NOME"));
    window.show();
    QApplication::setActiveWindow(&window);
    // The row has to be browsing here, or the test would not cover the edit that the memo starts
    // itself.
    ASSERT_EQ(table->state(), data::DataSetState::Browse);
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, QStringLiteral("digitado"));
    other->setFocus();
    EXPECT_EQ(table->state(), data::DataSetState::Edit);
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("digitado"));
    // The screen is checked as well as the field, as a reload at the wrong moment could leave the
    // two different.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("digitado"));
}

// The one rule of typed times of day: HH from 00 to 23 and MM from 00 to 59, the blanks of
// the mask as zeros where they stand; anything else is refused naming the field.
struct TimeCase {
    const char* typed;
    int minutes;  // -1: no time (empty); -2: refused
};

class TypedTimes : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TypedTimes, FollowOneRule)
{
    const TimeCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    if (c.minutes == -2) {
        try {
            // Reaching the next statement means that nothing was thrown. The call sits in a try
            // block rather than in EXPECT_THROW because the message of the exception is examined
            // too.
            typedTimeOfDay(typed, QStringLiteral("Horário Execução"));
            ADD_FAILURE() << "accepted " << c.typed;
        } catch (const data::DataSetError& e) {
            EXPECT_EQ(e.message(), invalidTimeOfDayMessage(typed, QStringLiteral("Horário Execução")));
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"Horário Execução\"")));
        }
        // Stops here, as the call below would throw again for a refused text.
        return;
    }
    const std::optional<int> m = typedTimeOfDay(typed, QStringLiteral("Horário Execução"));
    // An empty optional means that no time was typed; it becomes -1 to match the table, since 0 is
    // already midnight.
    EXPECT_EQ(m.value_or(-1), c.minutes) << c.typed;
}

// Blanks count as zeros in their own places: "1_:3_" is 10:30 and not 1:03, and "_8:30" is 08:30.
// Blanks with no digit at all are no time rather than midnight. Hour 24 and minute 60 are the
// first values refused, and "1230" is refused for lack of the colon.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTimes,
    ::testing::Values(TimeCase{"00:00", 0}, TimeCase{"23:59", 23 * 60 + 59}, TimeCase{"08:30", 8 * 60 + 30},
                      TimeCase{"_8:30", 8 * 60 + 30}, TimeCase{"8:30", 8 * 60 + 30}, TimeCase{"1_:3_", 10 * 60 + 30},
                      TimeCase{"__:__", -1}, TimeCase{"", -1}, TimeCase{":", -1}, TimeCase{"25:99", -2},
                      TimeCase{"24:00", -2}, TimeCase{"12:60", -2}, TimeCase{"ab:cd", -2}, TimeCase{"1230", -2},
                      TimeCase{"-1:30", -2}));

// Every time of day typed into an edit follows that rule, also where the screen keeps the
// time as its HH:MM text: 25:99 is refused naming the caption, and nothing is written.
TEST_F(DBEditTest, TimeEditInATextFieldRefusesAnImpossibleTimeNamingItsCaption)
{
    auto* hora = new DBTimeEdit(&window, QStringLiteral("edtHora"));
    // With no label as its buddy, the edit takes the name for its messages from this property.
    hora->setProperty("caption", QStringLiteral("Horário Execução"));
    window.layout()->addWidget(hora);
    hora->show();
    hora->setDataSource(source.get());
    // NOME is a text field, so the time is kept as the text "06:00" and not as a fraction of a
    // day.
    hora->setDataField(QStringLiteral("NOME"));
    table->edit();
    table->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("06:00"));
    EXPECT_EQ(hora->text(), QStringLiteral("06:00"));
    const auto digita = [&](const QString& texto) {
        hora->setFocus();
        hora->selectAll();
        QTest::keyClick(hora, Qt::Key_Delete);
        // Puts the cursor on the first place, so the digits typed next fill the mask from the
        // left.
        hora->setCursorPosition(0);
        QTest::keyClicks(hora, texto);
        other->setFocus();
    };
    messages.expect(MsgType::Error, invalidTimeOfDayMessage(QStringLiteral("25:99"), QStringLiteral("Horário Execução")));
    digita(QStringLiteral("2599"));
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("06:00"));
    QApplication::processEvents();
    EXPECT_TRUE(hora->hasFocus());
    digita(QStringLiteral("13"));  // the minutes left blank are zeros
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("13:00"));
}

// Text typed or pasted beyond what the field takes is refused with a message naming the
// field; the edit keeps what it had (nothing is cut without a word).
TEST_F(DBEditTest, TextLongerThanTheFieldIsRefusedWithAMessage)
{
    auto* caption = new QLabel(QStringLiteral("Nome:"), &window);
    caption->setBuddy(edit);
    table->edit();
    bind("NOME");  // 20 characters
    edit->selectAll();
    const QString longa(5000, u'x');
    QApplication::clipboard()->setText(longa);
    // The arguments are the field's caption, the limit and the length the text would have had. The
    // paste replaces the whole selection, so all 5000 characters count against 20.
    messages.expect(MsgType::Error, tooLongMessage(QStringLiteral("Nome"), 20, 5000));
    QTest::keySequence(edit, QKeySequence::Paste);
    QApplication::processEvents();
    // QLineEdit's own length limit would cut a paste silently and leave twenty x here. The refusal
    // keeps the earlier text whole.
    EXPECT_EQ(edit->text(), QStringLiteral("Matriz"));

    // Typed: the 21st character is refused.
    edit->selectAll();
    // Twenty characters fill the field exactly and are accepted without a message.
    QTest::keyClicks(edit, QStringLiteral("12345678901234567890"));
    messages.expect(MsgType::Error, tooLongMessage(QStringLiteral("Nome"), 20, 21));
    QTest::keyClicks(edit, QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("12345678901234567890"));
    other->setFocus();
    EXPECT_EQ(table->fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("12345678901234567890"));

    // An edit's own limit, smaller than its column's, counts the same way; a text the
    // program puts in is not refused.
    edit->setMaxLength(4);
    EXPECT_EQ(edit->maxLength(), 4);
    edit->setFocus();
    edit->selectAll();
    // The selection is replaced by the first key, so the count starts again and the fifth letter
    // is the one refused. Without selectAll() the old text would count too.
    messages.expect(MsgType::Error, tooLongMessage(QStringLiteral("Nome"), 4, 5));
    QTest::keyClicks(edit, QStringLiteral("abcde"));
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("abcd"));
}

// A count declared with minimum 0 refuses a negative number at the edit, naming its caption;
// an edit bound to no field with whole numbers only refuses "12a" as it is left.
TEST_F(DBEditTest, ANumberRuleRefusesWhatTheEditMayNotTake)
{
    auto* caption = new QLabel(QStringLiteral("Quantidade:"), &window);
    caption->setBuddy(edit);
    table->edit();
    // Set before the field is bound, so this also shows that the rule outlasts the binding.
    edit->setNumberRule({.minimum = 0});
    bind("CODIGO");
    messages.expect(MsgType::Error, QStringLiteral("Quantidade: no mínimo 0"));
    typeOver(QStringLiteral("-3"));
    other->setFocus();
    EXPECT_EQ(table->fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    // The minimum itself is allowed: 0 is accepted where -3 was not.
    typeOver(QStringLiteral("0"));
    other->setFocus();
    EXPECT_EQ(table->fieldByName(QStringLiteral("CODIGO")).asInteger(), 0);

    auto* cliente = new Edit(&window, QStringLiteral("edtCliente"));
    auto* rotulo = new QLabel(QStringLiteral("Cliente"), &window);
    rotulo->setBuddy(cliente);
    window.layout()->addWidget(cliente);
    cliente->show();
    // This edit has no field to convert for, so the rule alone decides what it takes.
    cliente->setNumberRule({.wholeNumber = true});
    int exits = 0;
    cliente->OnExit = [&](QObject*) { ++exits; };
    messages.expect(MsgType::Error, QStringLiteral("'12a' não é um valor inteiro válido para o campo 'Cliente'"));
    cliente->setFocus();
    QTest::keyClicks(cliente, QStringLiteral("12a"));
    other->setFocus();
    // The refusal holds OnExit back. The handler runs once, after "12" is accepted, which gives
    // the count of 1 at the end.
    EXPECT_EQ(exits, 0);
    QApplication::processEvents();
    EXPECT_TRUE(cliente->hasFocus());
    cliente->selectAll();
    QTest::keyClicks(cliente, QStringLiteral("12"));
    other->setFocus();
    EXPECT_EQ(exits, 1);
}

// The spin edit kind, declared like the other controls with its range: the arrows step within
// it, typed numbers outside it or not whole are refused naming the caption.
TEST_F(DBEditTest, ADeclaredSpinEditKeepsItsRange)
{
    auto* page = new QWidget(&window);
    window.layout()->addWidget(page);
    const std::vector<ControlDecl> decls{{.name = QStringLiteral("spnDia"), .caption = QStringLiteral("Dia Vencimento"),
                                          .field = QStringLiteral("CODIGO"), .kind = ControlKind::SpinEdit,
                                          .width = 60, .minimum = 1, .maximum = 31}};
    buildControls(page, decls, source.get());
    page->show();
    auto* spin = page->findChild<DBSpinEdit*>(QStringLiteral("spnDia"));
    ASSERT_NE(spin, nullptr);
    table->edit();
    // One step below the maximum, so the first Up reaches 31 and the second has nowhere to go.
    table->fieldByName(QStringLiteral("CODIGO")).setAsInteger(30);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);  // stays at the greatest
    EXPECT_EQ(spin->text(), QStringLiteral("31"));
    // The arrows are actions named after the control, with _Menos and _Mais added, so renaming the
    // control renames them too.
    auto* menos = spin->findChild<QAction*>(QStringLiteral("spnDia_Menos"));  // the arrow button beside it
    ASSERT_NE(menos, nullptr);
    menos->trigger();
    EXPECT_EQ(spin->text(), QStringLiteral("30"));
    // Steps back up to 31, which the loss of focus then writes. The refused entries below must
    // leave that 31 in place.
    spin->findChild<QAction*>(QStringLiteral("spnDia_Mais"))->trigger();
    other->setFocus();
    EXPECT_EQ(table->fieldByName(QStringLiteral("CODIGO")).asInteger(), 31);

    struct Case {
        const char* typed;
        const char* message;
    };
    // Above the range, below it, a fraction and no number at all. The rounds share one control, so
    // a refusal must also leave it ready for the next entry.
    for (const Case& c : {Case{"32", "Dia Vencimento: no máximo 31"}, Case{"0", "Dia Vencimento: no mínimo 1"},
                          Case{"2,5", "'2,5' não é um valor inteiro válido para o campo 'Dia Vencimento'"},
                          Case{"abc", "'abc' não é um valor inteiro válido para o campo 'Dia Vencimento'"}}) {
        SCOPED_TRACE(c.typed);
        messages.expect(MsgType::Error, QString::fromUtf8(c.message));
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromUtf8(c.typed));
        other->setFocus();
        // Lets the returning focus settle before the next round sets it again.
        QApplication::processEvents();
        EXPECT_EQ(table->fieldByName(QStringLiteral("CODIGO")).asInteger(), 31);
    }
    spin->setFocus();
    spin->selectAll();
    // Types the minimum itself, so Down has no lower value to go to and must not produce 0.
    QTest::keyClicks(spin, QStringLiteral("1"));
    QTest::keyClick(spin, Qt::Key_Down);  // stays at the least
    other->setFocus();
    EXPECT_EQ(table->fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
}

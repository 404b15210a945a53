// The code lookup pattern: search button, F3 and the exit check of each variant.
#include "data/DataSource.h"
#include "data/Errors.h"
#include "parametros/editor/CodeLookup.h"
#include "support/Printers.h"
#include "TestSession.h"
#include "widgets/Commands.h"
#include "widgets/Edits.h"
#include "widgets/testing/GTestDoubles.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace parametros::editor;
using parametros_test::TestSession;

namespace {

// The text ends in a blank, and the case table of the exit check repeats it literally, blank
// included, so both copies have to change together.
const QString kCarrierMessage = QStringLiteral(
    "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");

// Each test gets one appended row holding a company, a carrier code and its description, with an
// edit bound to the code and a button beside it. The search window is replaced by a hook that
// records its arguments and returns a prepared answer, so a test drives CodeLookup by events and
// then reads the row.
class CodeLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        widgets::testing::reportFailuresToGTest();
        // Entity 10 is active and 11 is not. Carriers 1 and 2 below point to them in that order,
        // which gives variant A one code to accept and one to refuse; 99 is in neither table and
        // serves as the unknown code.
        for (const auto& [id, active] : {std::pair{10, 1}, std::pair{11, 0}})
            session.insert(QStringLiteral("ZEBLO_VEN.ENTIDADE"),
                           {{QStringLiteral("ID_ENTIDADE"), id}, {QStringLiteral("CODIGO_ENTIDADE"), id},
                            {QStringLiteral("NOME"), QStringLiteral("Entidade %1").arg(id)},
                            {QStringLiteral("TIPO_ENTIDADE"), QStringLiteral("J")}, {QStringLiteral("ATIVA"), active}});
        session.insert(QStringLiteral("ZEBLO_VEN.TRANSPORTADORA"),
                       {{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 1},
                        {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Transportes Ativos")},
                        {QStringLiteral("ID_ENTIDADE"), 10}});
        session.insert(QStringLiteral("ZEBLO_VEN.TRANSPORTADORA"),
                       {{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 2},
                        {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Transportes Inativos")},
                        {QStringLiteral("ID_ENTIDADE"), 11}});

        row.addField(QStringLiteral("CODIGO_EMPRESA"), data::FieldType::Decimal);
        row.addField(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), data::FieldType::Decimal);
        row.addField(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"), data::FieldType::Text, 100);
        row.open();
        row.append();
        // The company ends up in the search text: with appendCompany set, "WHERE EMPRESA = "
        // becomes "WHERE EMPRESA = 7".
        row.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(7);
        edit = new widgets::DBEdit(&window, QStringLiteral("DBEdit5"));
        edit->setDataSource(&source);
        edit->setDataField(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
        button = new widgets::SpeedButton(&window, QStringLiteral("SpeedButton1"));
        // The hook belongs to the class CodeLookup and not to one lookup, so setting it here
        // reaches every lookup a test builds. Each call is kept as sql|result|column|operator.
        CodeLookup::search() = [this](const QString& sql, int result, int column, int op) {
            searches << QStringLiteral("%1|%2|%3|%4").arg(sql).arg(result).arg(column).arg(op);
            return answer;
        };
    }
    // The hook captures this fixture; left in place, it would point to a destroyed object once the
    // test ends.
    void TearDown() override { CodeLookup::search() = nullptr; }

    // The same declaration serves every variant and only the message differs, so differing
    // outcomes in the case table come from the variant. D0 and D1 carry a message too, yet their
    // cases expect none to be shown.
    CodeLookupDecl carrier(LookupVariant variant)
    {
        CodeLookupDecl d;
        d.edit = QStringLiteral("DBEdit5");
        d.button = QStringLiteral("SpeedButton1");
        d.codeColumn = QStringLiteral("SEQUENCIAL_TRANSPORTADORA");
        d.searchSql = QStringLiteral("SELECT SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL \"Descrição\" FROM ZEBLO_VEN.TRANSPORTADORA WHERE EMPRESA = ");
        d.appendCompany = true;
        d.defaultOperator = 2;
        d.defaultColumn = 1;
        d.table = QStringLiteral("ZEBLO_VEN.TRANSPORTADORA");
        d.keyColumn = QStringLiteral("SEQUENCIAL_TRANSPORTADORA");
        // The first name is the column read from the carrier table, the second the column of the
        // row that receives it.
        d.describe = {{QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")}};
        d.variant = variant;
        d.message = variant == LookupVariant::A ? kCarrierMessage : QStringLiteral("Transportadora não cadastrada!");
        // Variant V empties both columns when it refuses code 99, while A keeps both for the
        // inactive carrier 2 although the list is the same.
        d.clearOnFailure = {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")};
        return d;
    }

    // Writes the field directly and reloads the edit so that both hold the code; the tests then
    // call the exit check themselves.
    void type(const data::Value& code)
    {
        row.fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).setValue(code);
        edit->reload();
    }
    data::Value description() { return row.fieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")).value(); }
    data::Value code() { return row.fieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).value(); }

    TestSession session;
    data::DataSet row;
    data::DataSource source{&row};
    QWidget window;
    widgets::DBEdit* edit = nullptr;
    widgets::SpeedButton* button = nullptr;
    widgets::testing::ScriptedMessages messages;
    QStringList searches;
    // Null until a test sets it, which the hook returns as a cancelled search.
    data::Value answer;
};

} // namespace

TEST_F(CodeLookupTest, ExitCheckOfEachVariant)
{
    struct Case {
        const char* why;
        LookupVariant variant;
        data::Value typed;
        // "velha" stands for a text left from an earlier code: it tells a check that clears the
        // description from one that leaves it alone.
        data::Value descriptionBefore;
        const char* message;  // null: no message
        bool aborts;
        data::Value codeAfter;
        data::Value descriptionAfter;
    } cases[] = {
        {"D0 known code is described", LookupVariant::D0, 1, {}, nullptr, false, 1, "Transportes Ativos"},
        {"D0 unknown code only empties the description", LookupVariant::D0, 99, "velha", nullptr, false, 99, {}},
        {"D0 empty code leaves the description", LookupVariant::D0, {}, "velha", nullptr, false, {}, "velha"},
        {"D1 empty code clears the description", LookupVariant::D1, {}, "velha", nullptr, false, {}, {}},
        {"V unknown code refused and cleared", LookupVariant::V, 99, "velha", "Transportadora não cadastrada!", true, {}, {}},
        {"V empty code clears without a message", LookupVariant::V, {}, "velha", nullptr, false, {}, {}},
        {"A active entity accepted", LookupVariant::A, 1, {}, nullptr, false, 1, "Transportes Ativos"},
        {"A inactive entity keeps code and description and aborts", LookupVariant::A, 2, {},
         "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
         true, 2, "Transportes Inativos"},
        {"A unknown code: empty description, no message", LookupVariant::A, 99, {}, nullptr, false, 99, {}},
        {"A emptied code empties the description", LookupVariant::A, {}, "velha", nullptr, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CodeLookup lookup(carrier(c.variant), &source, edit, button);
        // The row is shared by all the cases, so description and code are both set again before
        // each check; otherwise the result of one case would leak into the next.
        row.fieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")).setValue(c.descriptionBefore);
        type(c.typed);
        // The message has to be planned before the check runs, and the pending count of 0
        // afterwards proves that it was really shown.
        if (c.message)
            messages.expect(QString::fromUtf8(c.message));
        if (c.aborts)
            EXPECT_THROW(lookup.EditExit(), data::EAbort);
        else
            EXPECT_NO_THROW(lookup.EditExit());
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(code(), c.codeAfter);
        EXPECT_EQ(description(), c.descriptionAfter);
    }
}

TEST_F(CodeLookupTest, ChoosingInTheSearchWritesTheCodeAndRunsTheCheck)
{
    CodeLookup lookup(carrier(LookupVariant::A), &source, edit, button);
    lookup.bindHandlers();
    // Carrier 1 belongs to the active entity, so the check of variant A that follows the choice
    // passes and fills in the description.
    answer = data::Value(std::int64_t(1));
    button->Click();
    // Exactly one search, recorded with company 7 appended and ending in column 1 and operator 2
    // from the declaration.
    ASSERT_EQ(searches.size(), 1);
    EXPECT_EQ(searches[0], QStringLiteral("SELECT SEQUENCIAL_TRANSPORTADORA \"Código\", RAZAO_SOCIAL \"Descrição\" FROM "
                                          "ZEBLO_VEN.TRANSPORTADORA WHERE EMPRESA = 7|1|1|2"));
    EXPECT_EQ(code(), data::Value(1));
    EXPECT_EQ(description(), data::Value("Transportes Ativos"));
    EXPECT_EQ(edit->text(), QStringLiteral("1"));

    // Cancelled: nothing changes.
    answer = data::Value();
    button->Click();
    EXPECT_EQ(code(), data::Value(1));
    EXPECT_EQ(description(), data::Value("Transportes Ativos"));
}

// The count of recorded searches shows whether a key reached the button: it rises to 1 with F3 and
// stays there for another key and for F3 on a disabled button.
TEST_F(CodeLookupTest, F3ClicksTheButtonUnlessADisabledButtonChecksItsState)
{
    CodeLookupDecl decl = carrier(LookupVariant::D0);
    decl.buttonChecksEnabled = true;
    CodeLookup lookup(decl, &source, edit, button);
    // 114 is the key code of F3; the handler takes plain numbers here, so no key event or focus is
    // needed.
    int key = 114;
    lookup.EditKeyDown(key);
    EXPECT_EQ(searches.size(), 1);
    int other = 13;
    lookup.EditKeyDown(other);
    EXPECT_EQ(searches.size(), 1);
    button->setEnabled(false);
    lookup.EditKeyDown(key);
    EXPECT_EQ(searches.size(), 1);  // disabled by the page's rules: F3 does nothing
}

// The demo database is how people try the screen: every company it lists must open in the
// editor and be stored again unchanged, with no check refusing the demo's own values and no
// rule of the save rewriting a column of them.
#include "TestSession.h"

#include "data/Query.h"
#include "parametros/ParametrosColumns.h"
#include "parametros/ParametrosForms.h"
#include "parametros/ParametrosRecord.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <map>

using data::Value;

namespace {

// Every stored column of every parameters row, by company and column.
using Rows = std::map<QString, std::map<QString, Value>>;

Rows storedRows(data::Connection& db)
{
    Rows rows;
    auto q = db.prepare(QStringLiteral("SELECT * FROM ZEBLO_VEN.PARAMETROS"));
    q->execute();
    while (q->next()) {
        std::map<QString, Value> row;
        QString company;
        for (int i = 0; i < q->columnCount(); ++i) {
            const QString name = q->column(i).name.toUpper();
            row[name] = q->value(i);
            if (name == u"CODIGO_EMPRESA")
                company = q->value(i).toText();
        }
        rows[company] = std::move(row);
    }
    return rows;
}

} // namespace

// The list reads the two columns it shows; the row of a company, once something needs more of
// it, is every column and description that reading the whole row of every company gives.
TEST(DemoStoreTest, EachCompanysRowIsTheWholeRowTheListDoesNotRead)
{
    widgets::testing::reportFailuresToGTest();
    parametros_test::TestSession session;
    session.loadDemo();
    widgets::testing::ScriptedMessages messages;  // none expected

    data::Query whole(&session.db());
    parametros::configureMainTable(whole);
    whole.setWholeRowSql({});
    whole.sql().setLines(parametros::parametrosSelectSql());
    whole.open();
    parametros::prepareMainTableFields(whole);

    TF_ParametrosVenda list;
    list.show();
    data::Query& table = *list.MainTable;
    EXPECT_EQ(table.sql().lines(), parametros::parametrosListaSql());
    ASSERT_EQ(table.fieldNames(), whole.fieldNames());
    for (int i = 0; i < whole.fieldCount(); ++i) {
        const data::Field &a = table.field(i), &b = whole.field(i);
        SCOPED_TRACE(b.fieldName().toStdString());
        EXPECT_EQ(a.dataType(), b.dataType());
        EXPECT_EQ(a.providerFlags(), b.providerFlags());
        EXPECT_EQ(a.required(), b.required());
        EXPECT_EQ(a.displayFormat(), b.displayFormat());
    }
    ASSERT_EQ(table.recordCount(), whole.recordCount());
    int descriptions = 0;
    for (whole.first(); !whole.eof(); whole.next()) {
        const Value codigo = whole.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
        ASSERT_TRUE(table.locate(QStringLiteral("CODIGO_EMPRESA"), {codigo}));
        for (int i = 0; i < whole.fieldCount(); ++i) {
            const Value a = table.field(i).value(), b = whole.field(i).value();
            EXPECT_TRUE(a == b && a.type() == b.type())
                << "company " << codigo.toText().toStdString() << ", " << whole.field(i).fieldName().toStdString() << ": "
                << a.debugString().toStdString() << " / " << b.debugString().toStdString();
            descriptions += !b.isNull() && parametros::isDescriptionColumn(whole.field(i).fieldName());
        }
    }
    EXPECT_GT(descriptions, whole.recordCount() * 50);  // the demo fills the descriptions it compares
}

// Stored as opened (the tabs not shown are not built) and with every tab shown first.
TEST(DemoStoreTest, EveryListedCompanyIsStoredUnchangedThroughTheEditor)
{
    widgets::testing::reportFailuresToGTest();
    parametros_test::TestSession session;
    session.loadDemo();
    widgets::testing::ScriptedMessages messages;  // none expected
    widgets::testing::ScriptedModalRunner windows;

    const Rows before = storedRows(session.db());

    for (const bool todasAsAbas : {false, true}) {
        SCOPED_TRACE(todasAsAbas ? "every tab shown first" : "stored as opened");
        TF_ParametrosVenda list;
        list.show();
        const int companies = list.MainTable->visibleRowCount();
        ASSERT_GT(companies, 0);
        const int runs = windows.runs();
        for (int row = 0; row < companies; ++row) {
            const Value codigo = list.MainTable->valueAt(row, list.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).index());
            SCOPED_TRACE(codigo.toText().toStdString());
            ASSERT_TRUE(list.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {codigo}));
            bool closed = false;
            windows.plan([&](QDialog& window) {
                auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
                ASSERT_NE(editor, nullptr);
                if (todasAsAbas)
                    for (int i = 0; i < editor->PageControl1->pageCount(); ++i)
                        editor->PageControl1->setActivePage(editor->PageControl1->page(i));
                editor->B_Grava->Click();
                closed = !window.isVisible();
            });
            list.btnAltera->Click();
            EXPECT_TRUE(closed);
        }
        EXPECT_EQ(windows.runs() - runs, companies);

        const Rows after = storedRows(session.db());
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [company, row] : before) {
            ASSERT_TRUE(after.count(company)) << company.toStdString();
            for (const auto& [column, value] : row)
                EXPECT_EQ(after.at(company).at(column), value) << "company " << company.toStdString() << ", " << column.toStdString();
        }
    }
}

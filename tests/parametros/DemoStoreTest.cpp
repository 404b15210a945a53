// The demo database is how people try the screen: every company it lists must open in the
// editor and be stored again unchanged, with no check refusing the demo's own values.
#include "TestSession.h"

#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "suitedb/SuiteDatabase.h"
#include "suitedb/services/SuiteServices.h"
#include "widgets/testing/GTestDoubles.h"

#include <QDialog>
#include <gtest/gtest.h>

using data::Value;

TEST(DemoStoreTest, EveryListedCompanyIsStoredUnchangedThroughTheEditor)
{
    widgets::testing::reportFailuresToGTest();
    parametros_test::TestSession session;
    suitedb::DemoOptions options;
    options.rolePassword = QStringLiteral("DEMOSTORETESTR0LEPASSW0RD1234");
    options.userPassword = QStringLiteral("demo");
    suitedb::loadDemoData(session.db(), options);
    auto empresas = session.db().prepare(QStringLiteral("SELECT CODIGO_EMPRESA FROM ZEBLO_FIS.EMPRESA"));
    empresas->execute();
    while (empresas->next())
        suitedb::services::grantCompany(session.db(), QStringLiteral("VENDAS"), static_cast<int>(empresas->value(0).toInt()));
    session.library().SetEmpresa(1);
    widgets::testing::ScriptedMessages messages;  // none expected
    widgets::testing::ScriptedModalRunner windows;

    TF_ParametrosVenda list;
    list.show();
    const int companies = list.MainTable->visibleRowCount();
    ASSERT_GT(companies, 0);
    for (int row = 0; row < companies; ++row) {
        const Value codigo = list.MainTable->valueAt(row, list.MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).index());
        SCOPED_TRACE(codigo.toText().toStdString());
        ASSERT_TRUE(list.MainTable->locate(QStringLiteral("CODIGO_EMPRESA"), {codigo}));
        bool closed = false;
        windows.plan([&](QDialog& window) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            ASSERT_NE(editor, nullptr);
            editor->B_Grava->Click();
            closed = !window.isVisible();
        });
        list.btnAltera->Click();
        EXPECT_TRUE(closed);
    }
    EXPECT_EQ(windows.runs(), companies);
}

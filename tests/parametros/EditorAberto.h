#pragma once
// Opening the editor of a company the way the user does, for the tests that look at the shown
// editor.
#include "TestSession.h"

#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/testing/GTestDoubles.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <functional>

namespace parametros_test {

// Opens the editor on a stored company through the list's "Altera" and runs the script while it
// is shown; then leaves the row unchanged and closes the editor.
inline void abreEditor(widgets::testing::ScriptedModalRunner& janelas, int codigo,
                       const std::function<void(TF_ParametrosVendaDetalhe&)>& script)
{
    TF_ParametrosVenda list;
    list.show();
    janelas.plan([&](QDialog&) {
        auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
        ASSERT_NE(editor, nullptr);
        script(*editor);
        list.MainTable->cancel();
        editor->B_Sair->Click();
    });
    ASSERT_TRUE(list.MainTable->locate(s("CODIGO_EMPRESA"), {data::Value(codigo)}));
    list.btnAltera->Click();
    EXPECT_EQ(janelas.pending(), 0);
}

} // namespace parametros_test

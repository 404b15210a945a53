// The editor builds a tab's controls when its page is first shown. A tab built then must show
// exactly what it would show had it been built with the window, as the row was loaded, put into
// edit and shown: every control's state, on every page, for the demo's companies, a consult-only
// user, a new company and "Novo" inside the editor; and showing changes nothing of the row.
#include "TestSession.h"

#include "data/Field.h"
#include "framework/RecordChanges.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/DBVerticalGrid.h"
#include "widgets/Pages.h"
#include "widgets/testing/GTestDoubles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <gtest/gtest.h>

#include <functional>
#include <map>

using data::Value;
using parametros_test::s;

namespace {

// The list whose editor builds every tab with the window, before the row is put into edit.
class ListaComAbasConstruidas : public TF_ParametrosVenda {
public:
    // The plain list and this one differ in this method alone, so a mismatch found by the
    // comparison points to when the tabs were built. The list receives the editor with every tab
    // already constructed.
    std::unique_ptr<TCF_DetailGridXE> CriaEditor(QWidget* owner) override
    {
        auto editor = std::make_unique<TF_ParametrosVendaDetalhe>(dsMainTable, owner);
        editor->constroiTodas();
        return editor;
    }
};

// Flattens one grid row into text joined by slashes. Name and visibility come first for any row;
// what follows depends on the row's type, and a row of neither type stops there. A visible,
// expanded category row named `x` gives "x/1/1".
QString estadoDaLinha(widgets::VGridRow* r)
{
    QStringList e{r->objectName(), QString::number(r->visible())};
    if (auto* l = qobject_cast<widgets::VGridEditorRow*>(r))
        e << QString::number(l->readOnly()) << QString::number(l->rowEnabled()) << QString::number(l->locked())
          << QString::number(l->buttonEnabled()) << l->items().join(u',') << l->displayText();
    else if (auto* c = qobject_cast<widgets::VGridCategoryRow*>(r))
        e << QString::number(c->expanded());
    return e.join(u'/');
}

// What the user sees of every named control under `raiz`, by its named ancestors and name.
std::map<QString, QString> aparencia(QWidget* raiz)
{
    std::map<QString, QString> estados;
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        // Without a name there is no stable key to find the control by in the other window.
        if (w->objectName().isEmpty())
            continue;
        // The walk stops before `raiz`, whose own name stays out of the key, and skips unnamed
        // parents: an edit `a` in an unnamed panel inside `b` is stored as "b/a".
        QString chave = w->objectName();
        for (QWidget* p = w->parentWidget(); p && p != raiz; p = p->parentWidget())
            if (!p->objectName().isEmpty())
                chave = p->objectName() + u'/' + chave;
        // A second control with the same path becomes "b/a+", a third "b/a++". Twins are therefore
        // matched by the order findChildren returns them, which has to agree in both windows.
        while (estados.count(chave))
            chave += u'+';
        // isVisibleTo ignores whether `raiz` itself is on screen, so a control counts as visible
        // when nothing between it and the page hides it. These three values are recorded for every
        // named control; a type not handled below has only them.
        QStringList e{QString::number(w->isEnabled()), QString::number(w->isVisibleTo(raiz)),
                      w->palette().color(QPalette::Base).name()};
        if (auto* l = qobject_cast<QLineEdit*>(w))
            e << l->text() << QString::number(l->isReadOnly()) << QString::number(l->echoMode());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            e << b->text() << QString::number(b->isChecked());
        else if (auto* l = qobject_cast<QLabel*>(w))
            e << l->text();
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // The items are recorded besides the current text, since two lists may differ while
            // showing the same choice.
            e << c->currentText();
            for (int i = 0; i < c->count(); ++i)
                e << c->itemText(i);
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            e << t->toPlainText() << QString::number(t->isReadOnly());
        else if (auto* g = qobject_cast<widgets::DBGrid*>(w))
            e << QString::number(g->isReadOnly()) << QString::number(g->model()->rowCount())
              << QString::number(g->model()->columnCount());
        else if (auto* v = qobject_cast<widgets::DBVerticalGrid*>(w)) {
            // The rows go into the grid's own entry, so a difference in one row is reported under
            // the grid's key, with the row's name inside the text.
            e << QString::number(v->isReadOnly());
            for (widgets::VGridRow* r : v->rows())
                e << estadoDaLinha(r);
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            e << QString::number(t->currentIndex());
            for (int i = 0; i < t->count(); ++i)
                e << t->tabText(i) << QString::number(t->isTabVisible(i)) << QString::number(t->isTabEnabled(i));
        } else if (auto* p = qobject_cast<widgets::PageControl*>(w)) {
            e << QString::number(p->currentIndex());
            for (int i = 0; i < p->count(); ++i)
                e << p->tabText(i) << QString::number(p->isTabVisible(i)) << QString::number(p->isTabEnabled(i));
        }
        estados[chave] = e.join(u'|');
    }
    return estados;
}

// Each top-level page as it shows once selected, in the pages' order, and the row's values
// after.
struct Visita {
    std::vector<std::map<QString, QString>> paginas;
    std::map<QString, QString> registro;
};

class TabsBuiltOnDemandTest : public ::testing::Test {
protected:
    TabsBuiltOnDemandTest()
    {
        widgets::testing::reportFailuresToGTest();
        session.loadDemo();
    }

    // Opens the editor through the list (`comando` clicks one of its buttons), runs `antes` on
    // it, then selects each top-level page and records what it shows.
    Visita percorre(TF_ParametrosVenda& lista, const Value& empresa, const std::function<void(TF_ParametrosVenda&)>& comando,
                    const std::function<void(TF_ParametrosVendaDetalhe&)>& antes)
    {
        // Filled by the planned callback below. If that never gets as far as the pages, it stays
        // empty and the page count check in the comparison fails.
        Visita visita;
        lista.show();
        if (!empresa.isNull()) {
            EXPECT_TRUE(lista.MainTable->locate(s("CODIGO_EMPRESA"), {empresa}));
        }
        // The plan has to be in place before `comando` runs, because the click opens the editor
        // modally and the callback works inside that call. Capturing locals by reference is fine
        // for the same reason.
        windows.plan([&](QDialog&) {
            auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(parametros::F_ParametrosVendaDetalhe.data());
            // A failed ASSERT leaves only this lambda, not percorre.
            ASSERT_NE(editor, nullptr);
            if (antes)
                antes(*editor);
            // One size for both windows, room for every page: the pages, not the window, compared.
            editor->resize(1500, 900);
            for (int i = 0; i < editor->PageControl1->pageCount(); ++i) {
                widgets::TabSheet* pagina = editor->PageControl1->page(i);
                // In the ordinary editor this selection is what gets the page built, so each page
                // is recorded right after its own turn.
                editor->PageControl1->setActivePage(pagina);
                QApplication::processEvents();  // laid out as the user gets to see it
                visita.paginas.push_back(aparencia(pagina));
            }
            // Read before the cancel below, which would throw away the values being compared.
            data::DataSet& linha = *lista.MainTable;
            for (int i = 0; i < linha.fieldCount(); ++i)
                visita.registro[linha.field(i).fieldName()] = linha.field(i).value().debugString();
            // Only a row in edit is checked for changes; in any other state the comparison of the
            // recorded values has to do.
            if (linha.state() == data::DataSetState::Edit) {
                EXPECT_FALSE(RegistroAlterado(&linha)) << "showing changed the row";
            }
            // Drops the pending edit so that B_Sair leaves with nothing to save.
            if (linha.editing())
                linha.cancel();
            editor->B_Sair->Click();
        });
        comando(lista);
        return visita;
    }

    // Runs the same steps on both lists, the fully built one first as the expectation, then
    // compares page by page and column by column.
    void comparaComOEditorConstruidoInteiro(const Value& empresa, const std::function<void(TF_ParametrosVenda&)>& comando,
                                            const std::function<void(TF_ParametrosVendaDetalhe&)>& antes = {})
    {
        ListaComAbasConstruidas inteira;
        const Visita esperada = percorre(inteira, empresa, comando, antes);
        TF_ParametrosVenda lista;
        const Visita vista = percorre(lista, empresa, comando, antes);
        // Equal sizes are required before the loop indexes both vectors with the same `i`.
        ASSERT_EQ(vista.paginas.size(), esperada.paginas.size());
        // Two runs that recorded nothing would otherwise compare as equal.
        ASSERT_GT(vista.paginas.size(), 10u);
        for (std::size_t i = 0; i < vista.paginas.size(); ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            // The loop below walks the expected controls only, so an extra control in the
            // on-demand window shows up just in this count.
            EXPECT_EQ(vista.paginas[i].size(), esperada.paginas[i].size());
            for (const auto& [controle, estado] : esperada.paginas[i]) {
                const auto visto = vista.paginas[i].find(controle);
                if (visto == vista.paginas[i].end()) {
                    ADD_FAILURE() << controle.toStdString() << " missing";
                } else {
                    EXPECT_EQ(visto->second.toStdString(), estado.toStdString()) << controle.toStdString();
                }
            }
        }
        for (const auto& [coluna, valor] : esperada.registro)
            EXPECT_EQ(vista.registro.at(coluna).toStdString(), valor.toStdString()) << coluna.toStdString();
    }

    static void altera(TF_ParametrosVenda& lista) { lista.btnAltera->Click(); }

    // Declared first, hence destroyed last, after the scripted messages and windows.
    parametros_test::TestSession session;
    widgets::testing::ScriptedMessages messages;  // none expected
    widgets::testing::ScriptedModalRunner windows;
};

TEST_F(TabsBuiltOnDemandTest, EachDemoCompanyShowsWhatTheWholeWindowWouldShow)
{
    // The inner scope destroys this list before the comparisons create their own; only the company
    // codes are kept.
    QList<Value> empresas;
    {
        TF_ParametrosVenda lista;
        lista.show();
        for (int r = 0; r < lista.MainTable->visibleRowCount(); ++r)
            empresas << lista.MainTable->valueAt(r, lista.MainTable->fieldByName(s("CODIGO_EMPRESA")).index());
    }
    ASSERT_GT(empresas.size(), 2);
    for (const Value& empresa : empresas) {
        SCOPED_TRACE("company " + empresa.toText().toStdString());
        comparaComOEditorConstruidoInteiro(empresa, altera);
    }
}

// The three cases share one session. The permission row inserted for the last one stays in it, so
// that case must come after those that need to insert and edit.
TEST_F(TabsBuiltOnDemandTest, AConsultOnlyUserANewCompanyAndNovoInsideTheEditor)
{
    {
        SCOPED_TRACE("a new company");
        // No company is given, so percorre skips the search and goes straight to the click.
        comparaComOEditorConstruidoInteiro({}, [](TF_ParametrosVenda& lista) { lista.btnNovo->Click(); });
    }
    {
        SCOPED_TRACE("Novo inside the editor, after the first show");
        comparaComOEditorConstruidoInteiro(Value(1), altera, [](TF_ParametrosVendaDetalhe& editor) {
            // The returned control is not used. Both calls run before percorre selects any page,
            // so the pages visited afterwards are recorded with Novo already clicked.
            editor.controleChamado<QWidget>(s("dbePercentualLimiteTroca"));
            editor.B_Novo->Click();
        });
    }
    {
        SCOPED_TRACE("a user who may only consult");
        session.insert(s("ZEBLO.PERMISSAO_USUARIO"),
                       {{s("USUARIO"), s("VENDAS")}, {s("NO_INSERT"), 1}, {s("NO_UPDATE"), 1}, {s("NO_DELETE"), 1}});
        comparaComOEditorConstruidoInteiro(Value(1), altera, [](TF_ParametrosVendaDetalhe& editor) {
            // Confirms that the restriction took effect; without it the comparison could pass on
            // an editor that is not restricted at all.
            EXPECT_TRUE(editor.NO_Update);
            EXPECT_GT(editor.savedObjectsCount(), 1);
        });
    }
}

} // namespace

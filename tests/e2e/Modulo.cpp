/*
 * Creates a demo database, loads the module against it and plays a person's part in its windows.
 * Opening a modal window blocks the caller until it closes, so comJanelas starts timers before the
 * action, and these run the scripts from inside the window's own event loop. Scripts may nest, as
 * when the editor opens over the list; a shared count leaves only the innermost level active. The
 * helpers for tabs, grids and buttons send events through QTest and report what they cannot find
 * as test failures. Queries use separate SQLite connections to the same database file.
 */
#include "e2e/Modulo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QHeaderView>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sqlite3.h>

#include <memory>

namespace e2e {

namespace {

const char* kRolePassword = "E2EROLEPASSWORD00000000000001";
const char* kUserPassword = "senha-e2e";

// GoogleTest messages take a std::string, while QString has no stream operator of its own for
// them.
std::string texto(const QString& s)
{
    return s.toStdString();
}

} // namespace

namespace {
// Set only by instancia, so that encerraSeCarregado can tell whether there is anything to close
// without creating the database and loading the module just to ask.
Modulo* g_carregado = nullptr;
}

// The first call does all the slow work in the constructor. If that throws, g_carregado stays null
// and the next call tries again.
Modulo& Modulo::instancia()
{
    static Modulo modulo;
    g_carregado = &modulo;
    return modulo;
}

// The order matters: the database must exist before the module connects to it, and the connection
// is made before a company is selected. Any step that fails throws, so no half-loaded instance is
// ever returned.
Modulo::Modulo()
{
    // Static, so the folder and the database in it last until the program ends and are then
    // removed.
    static QTemporaryDir pasta;
    pasta_ = pasta.path();
    banco_ = QDir(pasta_).filePath(QStringLiteral("suite.db"));
    qputenv("ZEBLO_ROLE_PASSWORD", kRolePassword);
    qunsetenv("ZEBLO_SCREENSHOTS_DIR");

    // The demo database, as `zeblo-suitedb create` makes it for ./run (the passwords from the
    // environment, never on the command line).
    QProcess ferramenta;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ZEBLO_ROLE_PASSWORD"), QString::fromLatin1(kRolePassword));
    ambiente.insert(QStringLiteral("ZEBLO_DB_PASSWORD"), QString::fromLatin1(kUserPassword));
    ferramenta.setProcessEnvironment(ambiente);
    ferramenta.start(QStringLiteral(ZEBLO_SUITEDB_TOOL), {QStringLiteral("create"), banco_});
    // Waits up to 300000 ms, five minutes. A tool that cannot start also ends up here, as the wait
    // then returns false.
    if (!ferramenta.waitForFinished(300000) || ferramenta.exitCode() != 0)
        throw std::runtime_error("zeblo-suitedb create: " + ferramenta.readAllStandardError().toStdString());

    // As zeblo-host loads the module and calls it. Built with AddressSanitizer, the host keeps
    // the module (and the ODBC installer library it brings in) mapped after dlclose, so that a
    // leak found at exit names its frames: so does this program.
#if defined(__SANITIZE_ADDRESS__)
    dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    handle_ = dlopen(ZEBLO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
#else
    // RTLD_NOW resolves the symbols at once, so an undefined function shows up here as a load
    // error and not in the middle of a test.
    handle_ = dlopen(ZEBLO_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
#endif
    if (!handle_)
        throw std::runtime_error(std::string("dlopen: ") + dlerror());
    // Kept local, since the connection is made once; the other entry points are stored for later
    // calls.
    const auto dbSync = reinterpret_cast<void (*)(void*, void*, const char*)>(dlsym(handle_, "DBSyncXE"));
    setEmpresa_ = reinterpret_cast<void (*)(double)>(dlsym(handle_, "SetEmpresa"));
    abreTela_ = reinterpret_cast<void (*)(void*, bool)>(dlsym(handle_, "Ex_F_ParametrosVenda"));
    libExit_ = reinterpret_cast<void (*)()>(dlsym(handle_, "LibExit"));
    if (!dbSync || !setEmpresa_ || !abreTela_ || !libExit_)
        throw std::runtime_error("the module lacks an entry point");
    // One KEY=value pair per line, each ended by CR LF. The buffer lives only until the
    // constructor returns.
    const QByteArray conexao = "SERVER NAME=" + banco_.toLocal8Bit() + "\r\nUSER NAME=VENDAS\r\nPASSWORD=" +
                               QByteArray(kUserPassword) + "\r\nDEFAULT COMPANY=1\r\n";
    dbSync(nullptr, nullptr, conexao.constData());
    setEmpresa_(1);
}

// Returns only after the list form has closed, so it has to be called from within comJanela, as
// naLista does.
void Modulo::abreTela()
{
    abreTela_(nullptr, true);
}

void Modulo::setEmpresa(double codigo)
{
    setEmpresa_(codigo);
}

// May be called more than once: the handle is cleared at the end and later calls return at once.
// LibExit has to run before dlclose, because its code lies in the library being unmapped.
void Modulo::encerraSeCarregado()
{
    if (!g_carregado || !g_carregado->handle_)
        return;
    g_carregado->libExit_();
    dlclose(g_carregado->handle_);
    g_carregado->handle_ = nullptr;
}

namespace {

// A connection for the length of one statement. It asks Modulo for the path, so even a query made
// before any window opens creates the database first.
struct Banco {
    sqlite3* db = nullptr;
    explicit Banco(bool escrita)
    {
        const int flags = escrita ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(Modulo::instancia().banco().toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("sqlite3_open_v2");
        // The module may hold a lock on the same file; SQLite then retries for up to 5000 ms
        // before it reports the database as busy.
        sqlite3_busy_timeout(db, 5000);
    }
    ~Banco() { sqlite3_close(db); }
};

} // namespace

// Reads only the first column of the first row. No row, a NULL and a statement that does not
// compile all give an invalid QVariant, whose toInt() is 0; the last also fails the test.
QVariant consulta(const QString& sql)
{
    Banco banco(false);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(banco.db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(banco.db) << ": " << texto(sql);
        return {};
    }
    QVariant valor;
    if (sqlite3_step(st) == SQLITE_ROW) {
        switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER: valor = static_cast<qlonglong>(sqlite3_column_int64(st, 0)); break;
        case SQLITE_FLOAT: valor = sqlite3_column_double(st, 0); break;
        case SQLITE_NULL: break;
        default: valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
    }
    // The statement must be finalized before banco goes out of scope, because sqlite3_close
    // refuses a connection that still has one.
    sqlite3_finalize(st);
    return valor;
}

void executa(const QString& sql)
{
    Banco banco(true);
    char* erro = nullptr;
    if (sqlite3_exec(banco.db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        ADD_FAILURE() << erro << ": " << texto(sql);
        // SQLite allocated the message, so SQLite has to free it.
        sqlite3_free(erro);
    }
}

namespace {
// How many comJanelas are running, one inside the other's script: only the innermost one
// handles the windows that open.
int g_roteirosAtivos = 0;

// A window that opens while a script runs and that no script of its own awaits would hold
// the script inside its modal loop for ever: it is reported with its text and closed.
void fechaNaoEsperada(QWidget* janela)
{
    auto* caixa = qobject_cast<QMessageBox*>(janela);
    ADD_FAILURE() << "uma janela não esperada: " << texto(janela->objectName()) << " " << texto(janela->windowTitle())
                  << " " << (caixa ? texto(caixa->text()) : std::string());
    // done() ends the dialog's modal loop with a definite result, which lets the blocked action go
    // on.
    if (auto* d = qobject_cast<QDialog*>(janela))
        d->done(QDialog::Rejected);
    else
        janela->close();
}
} // namespace

// Works by polling: vigia looks for a new modal window and hands it to the next script, while
// guarda looks for strays during that script. Both need an event loop to fire, which the modal
// window opened by acao supplies.
void comJanelas(const std::function<void()>& acao, const std::vector<std::function<void(QWidget&)>>& roteiros)
{
    // The window that was already modal, such as the list when the editor is about to open. It is
    // ignored, or it would be taken for the first expected window.
    QWidget* antes = QApplication::activeModalWidget();
    // A nested call raises the count above this level, which silences both timers here until the
    // inner call has ended.
    const int nivel = ++g_roteirosAtivos;
    std::size_t proximo = 0;
    QPointer<QWidget> emRoteiro;
    // A timer is not called again while its own handler runs, so a second one watches the
    // windows that open while a script runs.
    QTimer guarda;
    guarda.setInterval(200);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (g_roteirosAtivos != nivel || !janela || janela == antes || janela == emRoteiro || !janela->isVisible())
            return;
        fechaNaoEsperada(janela);
    });
    QTimer vigia;
    vigia.setInterval(5);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* janela = QApplication::activeModalWidget();
        if (g_roteirosAtivos != nivel || !janela || janela == antes || !janela->isVisible())
            return;
        // Stopped until this window has been dealt with, so the next script cannot start early.
        vigia.stop();
        // The script may close the window and so destroy it; the QPointer then turns null, and the
        // checks below do not touch a deleted object.
        QPointer<QWidget> aberta(janela);
        const QString nome = janela->objectName();
        if (proximo < roteiros.size()) {
            // Typed keys and the exits of fields (focus out) reach only the active window: the
            // script starts once the window has been activated, as a person's does.
            if (!QTest::qWaitForWindowActive(janela, 5000))
                ADD_FAILURE() << "a janela não foi ativada: " << texto(nome);
            // Set before guarda starts, so that guarda does not close the very window the script
            // is using.
            emRoteiro = janela;
            guarda.start();
            // The index moves on before the script runs, so a script that stops early at a failed
            // assertion still counts as having had its window.
            roteiros[proximo++](*janela);
            guarda.stop();
            emRoteiro = nullptr;
            if (aberta && aberta->isVisible())
                ADD_FAILURE() << "a janela ficou aberta: " << texto(nome) << " " << texto(aberta->windowTitle());
        } else {
            fechaNaoEsperada(janela);
        }
        // Whatever is still open is closed here, after a failure too; otherwise acao would never
        // return and the whole run would hang.
        if (aberta && aberta->isVisible()) {
            if (auto* d = qobject_cast<QDialog*>(aberta.data()))
                d->done(QDialog::Rejected);
            else
                aberta->close();
        }
        vigia.start();
    });
    vigia.start();
    // Blocks while windows are up, with the scripts running inside this call.
    acao();
    vigia.stop();
    --g_roteirosAtivos;
    // With two scripts and a single window, proximo is 1 here and the test fails with "abriram 1
    // das 2".
    if (proximo < roteiros.size())
        ADD_FAILURE() << "abriram " << proximo << " das " << roteiros.size() << " janelas esperadas";
}

void comJanela(const std::function<void()>& acao, const std::function<void(QWidget&)>& roteiro)
{
    comJanelas(acao, {roteiro});
}

// The returned function holds copies of the texts, but only the pointer visto, so the string it
// points to must outlive the script.
std::function<void(QWidget&)> mensagem(const QString& textoEsperado, const QString& botaoNome, QString* visto)
{
    return [=](QWidget& janela) {
        auto* caixa = qobject_cast<QMessageBox*>(&janela);
        ASSERT_NE(caixa, nullptr) << "em vez da mensagem: " << texto(janela.objectName());
        // Stored before the text is checked, so the caller gets the real message even when it is
        // not the expected one.
        if (visto)
            *visto = caixa->text();
        EXPECT_TRUE(caixa->text().contains(textoEsperado)) << texto(caixa->text()) << "\nesperada: " << texto(textoEsperado);
        // The "&" that marks a shortcut is removed from both sides, so "Não" matches a button
        // captioned "&Não".
        for (QAbstractButton* b : caixa->buttons())
            if (b->text().remove(u'&') == QString(botaoNome).remove(u'&')) {
                clica(b);
                return;
            }
        ADD_FAILURE() << "sem o botão " << texto(botaoNome);
    };
}

// Returns an empty string when no message box came up; comJanelas has reported the failure by
// then.
QString comMensagem(const std::function<void()>& acao, const QString& textoEsperado, const QString& botaoNome)
{
    QString visto;
    comJanelas(acao, {mensagem(textoEsperado, botaoNome, &visto)});
    return visto;
}

// A failed assertion leaves only this function: the test is marked as failed, but the caller goes
// on to its next line.
void clica(QWidget* alvo)
{
    ASSERT_NE(alvo, nullptr);
    ASSERT_TRUE(alvo->isVisible()) << texto(alvo->objectName());
    ASSERT_TRUE(alvo->isEnabled()) << texto(alvo->objectName());
    QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->rect().center());
}

// ponto is in the coordinates of alvo. For item views, alvo has to be the viewport, which is the
// widget that receives the mouse.
void clicaEm(QWidget* alvo, const QPoint& ponto)
{
    ASSERT_NE(alvo, nullptr);
    QTest::mouseClick(alvo, Qt::LeftButton, {}, ponto);
}

// Selects everything and deletes it before typing, so an empty textoDigitado simply clears the
// control.
void digita(QWidget* alvo, const QString& textoDigitado)
{
    ASSERT_NE(alvo, nullptr);
    alvo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(alvo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(alvo, Qt::Key_Delete);
    escreve(alvo, textoDigitado);
}

void escreve(QWidget* alvo, const QString& textoDigitado)
{
    ASSERT_NE(alvo, nullptr);
    for (const QChar c : textoDigitado) {
        if (c.unicode() < 128)
            QTest::keyClick(alvo, c.toLatin1());
        else  // a letter of its own key on a Brazilian keyboard: its text
            QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void mostraAba(QTabWidget* abas, int indice)
{
    ASSERT_NE(abas, nullptr);
    QTabBar* barra = abas->tabBar();
    const QRect onde = barra->tabRect(indice);
    // In a strip with more tabs than fit, a tab scrolled out of sight has its centre outside the
    // bar, where a click would miss it.
    if (barra->isVisible() && barra->rect().contains(onde.center()))
        QTest::mouseClick(barra, Qt::LeftButton, {}, onde.center());
    else
        abas->setCurrentIndex(indice);  // a page whose tab the strip does not show
    // Catches a click that had no effect, as on a disabled tab.
    ASSERT_EQ(abas->currentIndex(), indice) << texto(abas->objectName()) << " " << texto(abas->tabText(indice));
}

void mostraAba(QWidget& janela, const char* nome, const QString& titulo)
{
    auto* abas = controle<QTabWidget>(janela, nome);
    ASSERT_NE(abas, nullptr) << nome;
    for (int i = 0; i < abas->count(); ++i)
        if (abas->tabText(i).remove(u'&') == titulo) {
            mostraAba(abas, i);
            return;
        }
    ADD_FAILURE() << nome << " sem a página " << texto(titulo);
}

void vaiPara(QWidget& janela, const QStringList& paginas)
{
    // Each caption is looked for within the page shown last, then in the whole window.
    QWidget* dentro = &janela;
    for (const QString& titulo : paginas) {
        QWidget* achada = nullptr;
        // The current page comes first because captions may repeat: for {"Pedido", "Horário
        // Digitação"}, the second is sought inside the "Pedido" page before anywhere else.
        for (QWidget* raiz : {dentro, &janela}) {
            // Page controls on pages not shown are skipped, so an outer page must be named before
            // the ones inside it.
            for (QTabWidget* abas : raiz->findChildren<QTabWidget*>()) {
                if (!abas->isVisible())
                    continue;
                for (int i = 0; i < abas->count() && !achada; ++i)
                    if (abas->tabText(i).remove(u'&') == titulo) {
                        mostraAba(abas, i);
                        achada = abas->widget(i);
                    }
                if (achada)
                    break;
            }
            if (achada)
                break;
        }
        ASSERT_TRUE(achada) << "sem a página " << texto(titulo);
        dentro = achada;
    }
}

QString escolheNaPesquisa(QWidget& pesquisa, int linha)
{
    EXPECT_EQ(pesquisa.objectName(), QStringLiteral("F_PesquisaGlobalXE"));
    auto* grade = controle<QAbstractItemView>(pesquisa, "DBGrid1");
    // Rows count from 0: with 3 rows, linha 2 is the last that passes. On failure "Cancela" is
    // pressed, so that the dialog does not stay open.
    if (!grade || grade->model()->rowCount() <= linha) {
        ADD_FAILURE() << "a pesquisa não lista a linha " << linha;
        clica(botao(pesquisa, QStringLiteral("Cancela")));
        return {};
    }
    const QModelIndex indice = grade->model()->index(linha, 0);
    grade->scrollTo(indice);
    clicaEm(grade->viewport(), grade->visualRect(indice).center());
    // Read before "OK", as the index may no longer be valid once the dialog has closed.
    const QString escolhido = indice.data().toString();
    clica(botao(pesquisa, QStringLiteral("OK")));
    return escolhido;
}

// legenda finds the row by what it shows, while linha is the name from which the editor's object
// name is built.
void clicaBotaoDaLinha(QWidget& janela, const char* nomeGrade, const QString& legenda, const char* linha)
{
    auto* grade = controle<QTreeWidget>(janela, nomeGrade);
    ASSERT_NE(grade, nullptr) << nomeGrade;
    const QList<QTreeWidgetItem*> achados = grade->findItems(legenda, Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_FALSE(achados.isEmpty()) << "sem a linha " << texto(legenda);
    QTreeWidgetItem* item = achados.first();
    // A row under a collapsed parent has no rectangle on the screen, so there would be nowhere to
    // click.
    for (QTreeWidgetItem* pai = item->parent(); pai; pai = pai->parent())
        pai->setExpanded(true);
    grade->scrollToItem(item);
    const QPoint ponto = grade->visualItemRect(item).center();
    // Ten pixels into column 1, at the height of the row's middle: the value, not the caption.
    const QPoint valor(grade->header()->sectionViewportPosition(1) + 10, ponto.y());
    // The row's value cell clicked, then F2 opens its editor.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, valor);
    if (grade->currentItem() != item)
        grade->setCurrentItem(item, 1);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_F2);
    // The editor exists only after F2 has opened it, so it cannot be looked up earlier.
    QWidget* editor = grade->findChild<QWidget*>(QString::fromLatin1(linha) + QStringLiteral("_Editor"));
    ASSERT_NE(editor, nullptr) << "a linha " << linha << " não abriu seu editor " << grade->visualItemRect(item).x() << ","
                               << grade->visualItemRect(item).y() << " " << valor.x() << " flags " << int(item->flags())
                               << " atual " << (grade->currentItem() ? texto(grade->currentItem()->text(0)) : std::string());
    QAbstractButton* b = editor->findChild<QAbstractButton*>();
    ASSERT_NE(b, nullptr);
    clica(b);
}

// Climbs from the control to the window, notes each tab page on the way, then shows those pages
// from the outside in.
QWidget* mostraControle(QWidget& janela, const char* nome)
{
    QWidget* alvo = controle(janela, nome);
    if (!alvo) {
        ADD_FAILURE() << "sem o controle " << nome;
        return nullptr;
    }
    QList<QPair<QTabWidget*, QWidget*>> caminho;
    // QTabWidget keeps its pages in an inner stacked widget, so the page control is the page's
    // grandparent. indexOf confirms that w really is a page, and prepend puts the outermost first.
    for (QWidget* w = alvo; w && w != &janela; w = w->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (abas->indexOf(w) >= 0)
                caminho.prepend({abas, w});
    // An inner tab bar becomes visible, and so clickable, only once the page around it is shown.
    for (const auto& [abas, pagina] : caminho)
        mostraAba(abas, abas->indexOf(pagina));
    EXPECT_TRUE(alvo->isVisible()) << nome;
    return alvo;
}

void alternaLinha(QWidget& janela, const char* nomeGrade, const QString& legenda)
{
    auto* grade = controle<QTreeWidget>(janela, nomeGrade);
    ASSERT_NE(grade, nullptr) << nomeGrade;
    const QList<QTreeWidgetItem*> achados = grade->findItems(legenda, Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_FALSE(achados.isEmpty()) << "sem a linha " << texto(legenda);
    QTreeWidgetItem* item = achados.first();
    grade->scrollToItem(item);
    // Column 1 holds the check mark; column 0 holds the caption that was searched.
    const Qt::CheckState antes = item->checkState(1);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(item).center());
    if (grade->currentItem() != item)
        grade->setCurrentItem(item, 1);
    grade->setCurrentItem(item, 1);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Space);
    EXPECT_NE(item->checkState(1), antes) << texto(legenda);
}

void marcaCelula(QAbstractItemView* grade, int linha, int coluna)
{
    ASSERT_NE(grade, nullptr);
    const QModelIndex indice = grade->model()->index(linha, coluna);
    grade->scrollTo(indice);
    clicaEm(grade->viewport(), grade->visualRect(indice).center());
    // Makes sure the key goes to this cell, wherever the click left the current index.
    grade->setCurrentIndex(indice);
    QTest::keyClick(grade, Qt::Key_Space);
}

// Hidden buttons are passed over, as the same caption may exist on a page not shown. With no match
// it returns null, which clica then reports as well.
QAbstractButton* botao(QWidget& janela, const QString& legenda)
{
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(u'&') == legenda)
            return b;
    ADD_FAILURE() << "sem o botão " << texto(legenda) << " em " << texto(janela.objectName());
    return nullptr;
}

void naLista(const std::function<void(QWidget& lista)>& roteiro)
{
    // Obtained before comJanela, so the database is created and the module loaded before any timer
    // starts watching.
    Modulo& modulo = Modulo::instancia();
    comJanela([&] { modulo.abreTela(); },
              [&](QWidget& lista) {
                  EXPECT_EQ(lista.objectName(), QStringLiteral("F_ParametrosVenda"));
                  roteiro(lista);
                  // A script may already have closed the list. If not, it is closed here, since
                  // abreTela returns only then.
                  if (lista.isVisible())
                      clica(botao(lista, QStringLiteral("Sair")));
              });
}

void selecionaEmpresa(QWidget& lista, int codigo)
{
    auto* grade = controle<QAbstractItemView>(lista, "cxGridParametrosDBTV");
    ASSERT_NE(grade, nullptr);
    QAbstractItemModel* modelo = grade->model();
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        const QModelIndex indice = modelo->index(linha, 0);
        // Compared as displayed text: company 4 matches a cell showing "4", but not one showing
        // "04".
        if (indice.data().toString() == QString::number(codigo)) {
            grade->scrollTo(indice);
            clicaEm(grade->viewport(), grade->visualRect(indice).center());
            ASSERT_EQ(grade->currentIndex().row(), linha);
            return;
        }
    }
    ADD_FAILURE() << "a lista não mostra a empresa " << codigo;
}

void alteraEmpresa(QWidget& lista, int codigo, const std::function<void(QWidget& editor)>& roteiro)
{
    selecionaEmpresa(lista, codigo);
    // Runs inside the list's script, so this call goes one level deeper and the list counts as the
    // window already open.
    comJanela([&] { clica(botao(lista, QStringLiteral("Altera"))); },
              [&](QWidget& editor) {
                  // If another window comes up, roteiro is not run on it; comJanelas reports that
                  // window as left open and closes it.
                  ASSERT_EQ(editor.objectName(), QStringLiteral("F_ParametrosVendaDetalhe"));
                  roteiro(editor);
              });
}

} // namespace e2e

/*
 * Runs the two command-line operations on company parameters: one writes a company's parameters to
 * a file, the other checks the companies and prints a line per refusal. The entry point redirects
 * the module's messages to the caller's error callback and dispatches on the first argument; each
 * command then parses the rest, checks the database name, obtains the password and opens a session
 * before touching data. Usage mistakes, refusals and failures travel as different exceptions,
 * which the entry point turns into exit codes. The message service and the global library are
 * shared by the whole process, so the objects that replace them must be destroyed in reverse
 * order.
 */
#include "parametros/FerramentaParametros.h"

#include "data/Errors.h"
#include "data/Secrets.h"
#include "module/GlobalLibrary.h"
#include "parametros/ExportacaoParametros.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/VerificacaoEmpresas.h"
#include "widgets/ArquivoExportado.h"
#include "widgets/Messages.h"

#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace parametros {

namespace {

// Not derived from std::exception, so only the handler that names it catches it; that handler adds
// the hint to --help and returns kSaidaUso.
struct ErroDeUso {
    QString mensagem;
};

// The module's messages become lines on standard error; a question is answered "No".
class MensagensNoTerminal : public widgets::MessageService {
public:
    // The callback is held by reference and must outlive this object.
    explicit MensagensNoTerminal(const std::function<void(const QString&)>& erros)
        : erros_(erros), anterior_(widgets::setMessageService(this))
    {
    }
    ~MensagensNoTerminal() override { widgets::setMessageService(anterior_); }
    // A copy would put the previous service back a second time, on its own destruction.
    MensagensNoTerminal(const MensagensNoTerminal&) = delete;
    MensagensNoTerminal& operator=(const MensagensNoTerminal&) = delete;
    int show(const widgets::Message& m) override
    {
        QString texto = m.text.trimmed();
        if (!m.detail.isEmpty())
            texto += u'\n' + m.detail;
        // The pair goes first: "a\r\nb" becomes one line break, where replacing the lone '\r'
        // first would leave two.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        erros_(QStringLiteral("zeblo-suitedb: ") + texto);
        // A question that offers No is declined, so a script cannot confirm anything by accident;
        // other messages are acknowledged with OK.
        return (m.buttons & widgets::mbNo) ? widgets::mrNo : widgets::mrOk;
    }

private:
    const std::function<void(const QString&)>& erros_;
    widgets::MessageService* anterior_;
};

// The module's session on the database, as the host's connection opens it; the module's own
// session (if any) comes back afterwards.
class Sessao {
public:
    // The password is taken by value so that this constructor has its own copy to wipe when it
    // ends.
    Sessao(const QString& banco, const QString& usuario, QString senha)
        : anterior_(module::Global_Library()), biblioteca_(std::make_unique<module::TGlobal_Library>())
    {
        const data::WipedOnExit<QString> apagada(senha);
        module::setGlobalLibrary(biblioteca_.get());
        biblioteca_->selectTransport(banco);
        data::Connection& c = biblioteca_->mainConnection();
        c.params().setValue(QStringLiteral("Database"), banco);
        c.params().setValue(QStringLiteral("User_Name"), usuario);
        c.params().setValue(QStringLiteral("Password"), senha);
        c.open();
        // Logged in, the session keeps no password.
        QStringList linhas = c.params().lines();
        // QString copies share one buffer until one is written, so the parameters let go of their
        // lines before the password line is wiped.
        c.params().clear();
        for (QString& linha : linhas)
            if (linha.startsWith(QStringLiteral("Password="), Qt::CaseInsensitive))
                data::wipe(linha);
        // A null QString equals an empty one, so this drops each empty line before the rest is put
        // back.
        linhas.removeAll(QString());
        c.params().setLines(linhas);
    }
    // The body runs before the members are destroyed, so the global pointer has left this library
    // by the time it is freed.
    ~Sessao() { module::setGlobalLibrary(anterior_); }
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;
    data::Connection& conexao() { return biblioteca_->mainConnection(); }

private:
    module::TGlobal_Library* anterior_;
    std::unique_ptr<module::TGlobal_Library> biblioteca_;
};

struct Argumentos {
    QStringList posicionais;
    QString usuario;
};

// Options may stand anywhere among the positional arguments: `base 1 saida.json --user VENDAS`
// gives three positional entries and the user VENDAS. With --user repeated, the last one counts.
Argumentos analisa(const QStringList& args)
{
    Argumentos a;
    for (int i = 0; i < args.size(); ++i) {
        const QString& x = args[i];
        if (x == u"--user") {
            if (i + 1 >= args.size())
                throw ErroDeUso{QStringLiteral("--user precisa de um valor")};
            // Takes the next argument whatever it looks like, even one that starts with "--".
            a.usuario = args[++i];
        } else if (x.startsWith(QLatin1String("--"))) {
            // A password never comes from the command line (the process list shows it).
            if (x.contains(QLatin1String("password")) || x.contains(QLatin1String("senha")))
                throw ErroDeUso{QStringLiteral("a senha não é aceita na linha de comando: use ZEBLO_DB_PASSWORD, ou digite-a "
                                               "quando pedida")};
            throw ErroDeUso{QStringLiteral("opção desconhecida: %1").arg(x)};
        } else {
            a.posicionais << x;
        }
    }
    if (a.usuario.isEmpty())
        a.usuario = qEnvironmentVariable("ZEBLO_DB_USER");
    if (a.usuario.isEmpty())
        throw ErroDeUso{QStringLiteral("informe o usuário (--user ou ZEBLO_DB_USER)")};
    return a;
}

// The environment comes first; the prompt is used only when the variable is unset or empty and a
// callback was given. A cancelled prompt and an empty answer both end in the usage error.
QString senhaDoUsuario(const QString& usuario, const std::function<std::optional<QString>(const QString&)>& pergunta)
{
    QString senha = qEnvironmentVariable("ZEBLO_DB_PASSWORD");
    if (senha.isEmpty() && pergunta)
        senha = pergunta(QStringLiteral("Senha de %1: ").arg(usuario)).value_or(QString());
    if (senha.isEmpty())
        throw ErroDeUso{QStringLiteral("informe a senha de %1 na variável de ambiente ZEBLO_DB_PASSWORD, ou num terminal, "
                                       "quando pedida")
                            .arg(usuario)};
    return senha;
}

// Called before the password is obtained, so a mistyped path fails without a prompt. The "odbc:"
// prefix is case-sensitive and marks a name that is not a file path.
void exigeBanco(const QString& banco)
{
    if (!banco.startsWith(QLatin1String("odbc:")) && !QFileInfo::exists(banco))
        throw data::DatabaseError(QStringLiteral("O banco de dados '%1' não existe").arg(banco));
}

int exportar(const QStringList& args, const std::function<std::optional<QString>(const QString&)>& pergunta,
             const std::function<void(const QString&)>& erros)
{
    const Argumentos a = analisa(args);
    if (a.posicionais.size() != 3)
        throw ErroDeUso{QStringLiteral("parametros exportar precisa de BANCO, EMPRESA e ARQUIVO")};
    bool numero = false;
    // The flag tells a real 0 from a failed conversion: "12a" and a number beyond 64 bits are both
    // refused.
    const qlonglong empresa = a.posicionais[1].toLongLong(&numero);
    if (!numero)
        throw ErroDeUso{QStringLiteral("EMPRESA deve ser o código da empresa: %1").arg(a.posicionais[1])};
    exigeBanco(a.posicionais[0]);
    Sessao sessao(a.posicionais[0], a.usuario, senhaDoUsuario(a.usuario, pergunta));
    QByteArray conteudo;
    try {
        // The whole content is built in memory first, so a refused company leaves the destination
        // file untouched.
        conteudo = exportaParametros(sessao.conexao(), data::Value(static_cast<std::int64_t>(empresa)));
    } catch (const data::EAbort&) {
        return kSaidaRecusado;  // its message is on standard error already
    }
    if (!widgets::gravaArquivoInteiro(a.posicionais[2], conteudo))
        return kSaidaErro;
    // The path is filled in last, so a "%1" inside a file name is not taken for a place marker.
    erros(QStringLiteral("Parâmetros da empresa %1 exportados para \"%2\".").arg(empresa).arg(a.posicionais[2]));
    return kSaidaFeito;
}

int verificar(const QStringList& args, const std::function<std::optional<QString>(const QString&)>& pergunta,
              const std::function<void(const QString&)>& saida, const std::function<void(const QString&)>& erros)
{
    const Argumentos a = analisa(args);
    if (a.posicionais.size() != 1)
        throw ErroDeUso{QStringLiteral("parametros verificar precisa de BANCO")};
    exigeBanco(a.posicionais[0]);
    Sessao sessao(a.posicionais[0], a.usuario, senhaDoUsuario(a.usuario, pergunta));
    // Declared after the session and therefore destroyed before it, while the connection still
    // exists.
    TF_ParametrosVenda lista;
    lista.MainTable->open();
    const int total = lista.MainTable->recordCount();
    const std::vector<RecusaEmpresa> recusas = verificaEmpresas(lista);
    for (const RecusaEmpresa& r : recusas) {
        QString mensagem = r.mensagem.trimmed();
        // Tab and line break separate the report's columns and rows, so inside a message they
        // become spaces.
        mensagem.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ');
        saida(QStringList{r.empresa.toText(), r.nomeEmpresa, r.coluna, mensagem}.join(u'\t'));
    }
    erros(QStringLiteral("%1 empresa(s) verificada(s): %2 recusada(s).").arg(total).arg(recusas.size()));
    return recusas.empty() ? kSaidaFeito : kSaidaRecusado;
}

} // namespace

int executaFerramentaParametros(const QStringList& argumentos,
                                const std::function<std::optional<QString>(const QString&)>& perguntaSenha,
                                const std::function<void(const QString&)>& saida,
                                const std::function<void(const QString&)>& erros)
{
    // Declared outside the try block, so messages shown while a session is being torn down still
    // reach the callback.
    MensagensNoTerminal mensagens(erros);
    QStringList resto = argumentos;
    try {
        if (resto.isEmpty())
            throw ErroDeUso{QStringLiteral("informe o comando: parametros exportar ou parametros verificar")};
        // Removing the command leaves the command's own arguments starting at index 0.
        const QString comando = resto.takeFirst();
        if (comando == u"exportar")
            return exportar(resto, perguntaSenha, erros);
        if (comando == u"verificar")
            return verificar(resto, perguntaSenha, saida, erros);
        throw ErroDeUso{QStringLiteral("comando desconhecido: parametros %1").arg(comando)};
    } catch (const ErroDeUso& e) {
        erros(QStringLiteral("zeblo-suitedb: %1 (veja zeblo-suitedb --help)").arg(e.mensagem));
        return kSaidaUso;
    } catch (const data::EAbort&) {
        // Prints nothing, since whoever refused has already shown the reason.
        return kSaidaRecusado;
    } catch (const std::exception& e) {
        QString texto = widgets::exceptionMessage(e);
        // Flattened so that one failure is one line on the error output.
        texto.replace(u'\n', u' ');
        erros(QStringLiteral("zeblo-suitedb: ") + texto);
        return kSaidaErro;
    }
}

} // namespace parametros

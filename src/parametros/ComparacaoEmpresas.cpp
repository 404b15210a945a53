#include "parametros/ComparacaoEmpresas.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "data/Query.h"
#include "parametros/CopiaParametros.h"
#include "parametros/ParametrosColumns.h"
#include "widgets/Messages.h"

#include <map>

namespace parametros {

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// "DIA_SEMANA" reads "Dia semana".
QString nomeLegivel(const QString& coluna)
{
    QString texto = coluna.toLower().replace(u'_', u' ');
    if (!texto.isEmpty())
        texto[0] = texto[0].toUpper();
    return texto;
}

QString textoValor(const data::Value& v)
{
    return v.isNull() ? QString() : v.toText();
}

QString textoColunas(const QStringList& colunas, const std::vector<data::Value>& linha, int inicio)
{
    QStringList partes;
    for (int c = 0; c < colunas.size(); ++c)
        partes << nomeLegivel(colunas[c]) + u8(": ") + textoValor(linha[static_cast<std::size_t>(inicio + c)]);
    return partes.join(u8("; "));
}

// Rows of a list by their key text, in key order.
std::map<QString, std::vector<data::Value>> porChave(const ListaDaEmpresa& lista,
                                                     const std::vector<std::vector<data::Value>>& linhas)
{
    std::map<QString, std::vector<data::Value>> mapa;
    for (const auto& linha : linhas)
        mapa.emplace(textoColunas(lista.chave, linha, 0), linha);
    return mapa;
}

} // namespace

int Comparacao::quantidadeDiferencas() const
{
    int n = static_cast<int>(listas.size());
    for (const ValorComparado& v : valores)
        n += v.difere ? 1 : 0;
    return n;
}

bool colunaComparada(const QString& coluna)
{
    return coluna != QLatin1String(kKeyColumn) && !coluna.startsWith(QLatin1String("NUMERO_JOB_"));
}

LinhaParametros leLinhaParametros(data::Connection& db, const data::Value& empresa)
{
    QStringList sql;
    bool primeira = true;
    const auto add = [&](const QString& item) {
        sql << (primeira ? u8("SELECT ") : u8("     , ")) + item;
        primeira = false;
    };
    for (const ParametrosColumn& c : parametrosColumns())
        add(u8("P.") + u8(c.name));
    for (const DescriptionColumn& d : descriptionColumns())
        add(u8(d.expression) + u' ' + u8(d.name));
    sql << u8("  FROM ZEBLO_VEN.PARAMETROS P, ZEBLO_FIS.EMPRESA E") << u8(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA")
        << u8("   AND P.CODIGO_EMPRESA = :EMPRESA")
        << u8("   AND P.CODIGO_EMPRESA IN (SELECT X.CODIGO_EMPRESA FROM ZEBLO.EMPRESAS_PERMITIDAS X)");
    data::Query q(&db);
    q.sql().setLines(sql);
    for (const DescriptionColumn& d : descriptionColumns())
        q.setComputedFieldType(u8(d.name), d.type);
    q.paramByName(u8("EMPRESA")).setValue(empresa);
    q.open();
    LinhaParametros linha;
    if (q.isEmpty())
        return linha;
    for (int i = 0; i < q.fieldCount(); ++i)
        linha.insert(q.field(i).fieldName().toUpper(), q.field(i).value());
    return linha;
}

namespace {

QString nomeEmpresa(data::Connection& db, const data::Value& empresa)
{
    data::Query q(&db);
    q.sql().setLines({u8("SELECT E.RAZAO_SOCIAL FROM ZEBLO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA")});
    q.paramByName(u8("EMPRESA")).setValue(empresa);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(u8("RAZAO_SOCIAL")).asString();
}

[[noreturn]] void recusa(const QString& mensagem)
{
    widgets::MessageDlg(mensagem, widgets::MsgType::Error, widgets::mbOK);
    data::Abort();
}

} // namespace

Comparacao comparaEmpresas(data::Connection& db, const data::Value& empresaA, const data::Value& empresaB)
{
    for (const data::Value& e : {empresaA, empresaB})
        if (!empresaVisivel(db, e))
            recusa(u8("Empresa %1 não permitida para o usuário.").arg(textoValor(e)));

    Comparacao c;
    c.empresaA = empresaA;
    c.empresaB = empresaB;
    c.nomeA = nomeEmpresa(db, empresaA);
    c.nomeB = nomeEmpresa(db, empresaB);
    c.linhaA = leLinhaParametros(db, empresaA);
    c.linhaB = leLinhaParametros(db, empresaB);
    for (const auto& [linha, empresa] : {std::pair{&c.linhaA, empresaA}, std::pair{&c.linhaB, empresaB}})
        if (linha->isEmpty())
            recusa(u8("A empresa %1 não tem parâmetros cadastrados.").arg(textoValor(empresa)));

    for (const ParametrosColumn& col : parametrosColumns()) {
        const QString nome = u8(col.name);
        if (!colunaComparada(nome))
            continue;
        c.valores.push_back({nome, !mesmoValor(c.linhaA.value(nome), c.linhaB.value(nome))});
    }

    const auto& listas = listasDaEmpresa();
    for (std::size_t i = 0; i < listas.size(); ++i) {
        const ListaDaEmpresa& lista = listas[i];
        const auto a = porChave(lista, linhasDaLista(db, lista, empresaA));
        const auto b = porChave(lista, linhasDaLista(db, lista, empresaB));
        const int n = static_cast<int>(lista.chave.size());
        for (const auto& [chave, linhaA] : a) {
            const auto outra = b.find(chave);
            const QString textoA = textoColunas(lista.valores, linhaA, n);
            if (outra == b.end()) {
                c.listas.push_back({static_cast<int>(i), DiferencaLista::Tipo::SoNaPrimeira, chave, textoA, {}});
                continue;
            }
            bool igual = true;
            for (std::size_t k = 0; k < linhaA.size(); ++k)
                igual = igual && mesmoValor(linhaA[k], outra->second[k]);
            if (!igual)
                c.listas.push_back({static_cast<int>(i), DiferencaLista::Tipo::Diferente, chave, textoA,
                                    textoColunas(lista.valores, outra->second, n)});
        }
        for (const auto& [chave, linhaB] : b)
            if (!a.count(chave))
                c.listas.push_back(
                    {static_cast<int>(i), DiferencaLista::Tipo::SoNaSegunda, chave, {}, textoColunas(lista.valores, linhaB, n)});
    }
    return c;
}

namespace {

QByteArray campoCsv(const QString& texto)
{
    QString t = texto;
    t.replace(u'"', QStringLiteral("\"\""));
    return '"' + t.toUtf8() + '"';
}

} // namespace

QByteArray csvRelatorio(const std::vector<LinhaRelatorio>& linhas, const QString& nomeA, const QString& nomeB)
{
    QByteArray csv("\xEF\xBB\xBF");
    const auto linha = [&csv](std::initializer_list<QString> campos) {
        bool primeiro = true;
        for (const QString& c : campos) {
            if (!primeiro)
                csv += ';';
            csv += campoCsv(c);
            primeiro = false;
        }
        csv += "\r\n";
    };
    linha({u8("Aba"), u8("Página"), u8("Configuração"), nomeA, nomeB, u8("Diferente")});
    for (const LinhaRelatorio& l : linhas)
        linha({l.aba, l.pagina, l.configuracao, l.valorA, l.valorB, l.difere ? u8("Sim") : u8("Não")});
    return csv;
}

} // namespace parametros

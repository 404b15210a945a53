/*
 * Compares the parameters of two companies and turns lines of such a comparison into CSV.
 * comparaEmpresas checks that both companies are visible, reads one parameters row for each, and
 * flags the columns whose stored values differ. It then reads the per-company lists of both sides
 * and pairs their rows by a readable key text, keeping just the rows that are missing on one side
 * or hold other values. The same formatting helpers build that key text and the texts shown, so a
 * change in how a value reads also changes how rows are paired.
 */
#include "parametros/ComparacaoEmpresas.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "data/Query.h"
#include "parametros/CopiaParametros.h"
#include "parametros/ParametrosColumns.h"
#include "widgets/Messages.h"

#include <cmath>
#include <map>

namespace parametros {

namespace {

// Captions here have accents, so literals are decoded as UTF-8. The parentheses at the call
// matter: without them u8 before a quote is the language's own literal prefix and yields no
// QString.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// How a column of the company lists reads in the comparison, as the editor's lists show it.
enum class Formato { Texto, Hora, SimNao, DiaDaSemana };
// The format has a default, so a table entry names one only when the raw value would not read
// well, as with times, flags and weekdays.
struct ColunaDeLista {
    const char* coluna;
    const char* legenda;
    Formato formato = Formato::Texto;
};

// The result points into a static table that is built once, so it stays valid after the call. An
// unknown column gives nullptr, which callers take as plain text under a caption made from the
// column's name.
const ColunaDeLista* colunaDeLista(const QString& coluna)
{
    static const std::vector<ColunaDeLista> colunas{
        {"USUARIO", "Usuário"},
        {"TIPO_AGENTE", "Tipo de agente"},
        {"DIA_SEMANA", "Dia da semana", Formato::DiaDaSemana},
        {"SEQUENCIAL_REGIAO_VENDA", "Região de venda"},
        {"SEQUENCIAL_LINHA", "Linha"},
        {"ATE_HORARIO", "Até o horário", Formato::Hora},
        {"ATE_NUMERO_DIAS", "Dias até o horário"},
        {"APOS_HORARIO", "Após o horário", Formato::Hora},
        {"APOS_NUMERO_DIAS", "Dias após o horário"},
        {"HORARIO_INICIAL", "Horário inicial", Formato::Hora},
        {"HORARIO_FINAL", "Horário final", Formato::Hora},
        {"CODIGO_REPRESENTANTE", "Agente"},
        {"DIAS_CANCELAMENTO", "Dias para cancelamento"},
        {"NUMERO_AUTORIZACAO", "Autorização"},
        {"DATA_INICIO", "Início"},
        {"QUANTIDADE", "Quantidade"},
        {"NUMERO_INICIAL", "Número inicial"},
        {"NUMERO_FINAL", "Número final"},
        {"VENCIDO", "Vencida", Formato::SimNao},
        {"ID_ENTIDADE", "Entidade"},
        {"ID_PARAMETRO_BALANCA", "Balança"},
        {"PERMITE_CARNE_COM_OSSO", "Permite carne com osso", Formato::SimNao},
        {"PERMITE_CAIXARIA", "Permite caixaria", Formato::SimNao},
        {"SEQUENCIAL_PRODUTO", "Produto"},
        {"SOLICITAR_CREDITO", "Solicita crédito", Formato::SimNao},
        {"APROVAR_CREDITO", "Aprova crédito", Formato::SimNao},
        {"UF", "UF"},
        {"CODIGO_FORNECEDOR", "Fornecedor"},
        {"OBSERVACAO_GERAL", "Observação geral"},
        {"OBSERVACAO_CORPO", "Observação do corpo"},
    };
    for (const ColunaDeLista& c : colunas)
        if (coluna.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// A column no table names reads by its name: "DIA_SEMANA" reads "Dia semana".
QString nomeLegivel(const QString& coluna)
{
    if (const ColunaDeLista* c = colunaDeLista(coluna))
        return u8(c->legenda);
    QString texto = coluna.toLower().replace(u'_', u' ');
    if (!texto.isEmpty())
        texto[0] = texto[0].toUpper();
    return texto;
}

QString textoValor(const data::Value& v)
{
    return v.isNull() ? QString() : v.toText();
}

// A time of day kept as a fraction of a day (a number or a date's time): "17:00".
QString textoHora(const data::Value& v)
{
    // The value counts days: dropping the whole part leaves the time, and 1440 minutes make a day.
    // For example 0.7083 gives 1019.95, rounded to 1020, which reads 17:00. The final modulo
    // handles a time that rounds up to a full day: 0.9999 gives 1440 minutes and reads 00:00, not
    // 24:00.
    double dias = 0;
    try {
        dias = v.isNumber() ? v.toDouble() : v.toDateTime();
    } catch (const std::exception&) {
        // A value that converts to neither a number nor a date is shown as it is stored, so one
        // odd entry does not stop the whole comparison.
        return v.toText();
    }
    const int minutos = static_cast<int>(std::lround((dias - std::floor(dias)) * 1440.0)) % 1440;
    return u8("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

QString textoDaColuna(const QString& coluna, const data::Value& v)
{
    const ColunaDeLista* c = colunaDeLista(coluna);
    // Nulls leave here as an empty text, before a numeric conversion below could turn them into
    // "Não" or a weekday. textoColunas relies on that empty text to skip the column.
    if (v.isNull() || !c)
        return textoValor(v);
    switch (c->formato) {
    case Formato::Hora: return textoHora(v);
    case Formato::SimNao: return v.toDouble() != 0 ? u8("Sim") : u8("Não");
    case Formato::DiaDaSemana: {
        static const char* const dias[] = {"Domingo", "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                           "Quinta-Feira", "Sexta-Feira", "Sábado"};
        const double d = v.toDouble();
        // Days run from 1 for Domingo to 7 for Sábado, hence the minus one for the array. A value
        // such as 0, 8 or 2.5 has no day name and is shown as its own text, and the check also
        // keeps the index within the array.
        return d >= 1 && d <= 7 && d == std::floor(d) ? u8(dias[static_cast<int>(d) - 1]) : v.toText();
    }
    case Formato::Texto: break;
    }
    return v.toText();
}

// A row's columns as "Legenda: valor; ...", the empty ones left out.
QString textoColunas(const QStringList& colunas, const std::vector<data::Value>& linha, int inicio)
{
    QStringList partes;
    for (int c = 0; c < colunas.size(); ++c) {
        // A row from linhasDaLista holds the key columns first and the other columns after them.
        // inicio is where the wanted group begins: 0 for the key, the number of key columns for
        // the rest. A key with DIA_SEMANA 2 and a null region and line reads "Dia da semana:
        // Segunda-Feira".
        const QString valor = textoDaColuna(colunas[c], linha[static_cast<std::size_t>(inicio + c)]);
        if (!valor.isEmpty())
            partes << nomeLegivel(colunas[c]) + u8(": ") + valor;
    }
    return partes.join(u8("; "));
}

// Rows of a list by their key text, in the order they were read (the key's columns' order).
struct LinhasPorChave {
    // ordem owns the rows and keeps the reading order, while indice maps a key text to a position
    // in it. Positions stay right when the vector grows and moves its elements, which pointers
    // would not.
    std::vector<std::pair<QString, std::vector<data::Value>>> ordem;
    std::map<QString, std::size_t> indice;

    // Gives nullptr when the key is absent. The pointer refers to a row inside ordem, so it must
    // not be kept once rows are added or this object is gone.
    const std::vector<data::Value>* busca(const QString& chave) const
    {
        const auto it = indice.find(chave);
        return it == indice.end() ? nullptr : &ordem[it->second].second;
    }
};

// Takes the rows by value so that they can be moved into the result. When two rows have the same
// key text the first one read is kept and the later ones are dropped, so a key pairs with one row
// at most.
LinhasPorChave porChave(const ListaDaEmpresa& lista, std::vector<std::vector<data::Value>> linhas)
{
    LinhasPorChave r;
    for (auto& linha : linhas) {
        QString chave = textoColunas(lista.chave, linha, 0);
        // The map gets its own copy of the key before the text is moved into ordem, and the size
        // taken here is the position the row is about to have.
        if (r.indice.emplace(chave, r.ordem.size()).second)
            r.ordem.emplace_back(std::move(chave), std::move(linha));
    }
    return r;
}

} // namespace

int Comparacao::quantidadeDiferencas() const
{
    // Each entry in listas is already a difference, but valores also carries the equal columns, so
    // those are counted by their flag.
    int n = static_cast<int>(listas.size());
    for (const ValorComparado& v : valores)
        n += v.difere ? 1 : 0;
    return n;
}

bool colunaComparada(const QString& coluna)
{
    // The match is case sensitive and expects names in upper case. The prefix covers the job
    // columns as a group, so a further one with that prefix is left out with no change here.
    return coluna != QLatin1String(kKeyColumn) && !coluna.startsWith(QLatin1String("NUMERO_JOB_"));
}

LinhaParametros leLinhaParametros(data::Connection& db, const data::Value& empresa)
{
    // Columns are selected as stored, with no NVL, unlike the read in leCopiaEmpresa: a null
    // setting stays null and is compared as null.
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
    // The permission filter makes a company hidden from the user look the same as one without a
    // row: the result is empty in both cases. comparaEmpresas therefore checks visibility first,
    // to give the right message.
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
    // Names are stored in upper case because QHash lookups are case sensitive. A lookup of a name
    // that is not there gives a default Value instead of failing.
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
    // The user sees the reason first, then Abort unwinds the call by exception. The noreturn mark
    // depends on that exception, and the callers go on as if the refused case could not get past
    // this point.
    widgets::MessageDlg(mensagem, widgets::MsgType::Error, widgets::mbOK);
    data::Abort();
}

} // namespace

Comparacao comparaEmpresas(data::Connection& db, const data::Value& empresaA, const data::Value& empresaB)
{
    // Both companies are checked before any name or parameter is read, so a refusal shows nothing
    // of either one. A null company is refused too, since empresaVisivel answers false for it.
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
    // The pairs hold pointers so that the two hashes are not copied just to test whether they are
    // empty.
    for (const auto& [linha, empresa] : {std::pair{&c.linhaA, empresaA}, std::pair{&c.linhaB, empresaB}})
        if (linha->isEmpty())
            recusa(u8("A empresa %1 não tem parâmetros cadastrados.").arg(textoValor(empresa)));

    for (const ParametrosColumn& col : parametrosColumns()) {
        const QString nome = u8(col.name);
        if (!colunaComparada(nome))
            continue;
        // Equal columns are stored as well, with difere false, so a report can list them all
        // beside the differing ones.
        c.valores.push_back({nome, !mesmoValor(c.linhaA.value(nome), c.linhaB.value(nome))});
    }

    const auto& listas = listasDaEmpresa();
    for (std::size_t i = 0; i < listas.size(); ++i) {
        const ListaDaEmpresa& lista = listas[i];
        const auto a = porChave(lista, linhasDaLista(db, lista, empresaA));
        const auto b = porChave(lista, linhasDaLista(db, lista, empresaB));
        // Number of key columns, which is also the position of the first non-key value in a row.
        const int n = static_cast<int>(lista.chave.size());
        for (const auto& [chave, linhaA] : a.ordem) {
            const std::vector<data::Value>* linhaB = b.busca(chave);
            const QString textoA = textoColunas(lista.valores, linhaA, n);
            if (!linhaB) {
                c.listas.push_back({static_cast<int>(i), DiferencaLista::Tipo::SoNaPrimeira, chave, textoA, {}});
                continue;
            }
            bool igual = true;
            // The test uses the stored values through mesmoValor and not the formatted texts. It
            // runs over the whole row, key columns included, so rows paired by the same key text
            // still count as different when a stored key value differs.
            for (std::size_t k = 0; k < linhaA.size(); ++k)
                igual = igual && mesmoValor(linhaA[k], (*linhaB)[k]);
            if (!igual)
                c.listas.push_back({static_cast<int>(i), DiferencaLista::Tipo::Diferente, chave, textoA,
                                    textoColunas(lista.valores, *linhaB, n)});
        }
        // Rows present in both companies were settled in the loop above, so this pass adds only
        // those the first company lacks. Within a list they come after the first company's
        // entries.
        for (const auto& [chave, linhaB] : b.ordem)
            if (!a.busca(chave))
                c.listas.push_back(
                    {static_cast<int>(i), DiferencaLista::Tipo::SoNaSegunda, chave, {}, textoColunas(lista.valores, linhaB, n)});
    }
    return c;
}

namespace {

QByteArray campoCsv(const QString& texto)
{
    QString t = texto;
    // Inner quotes are doubled before the outer ones are added: 5" becomes "5""" in the file.
    // Semicolons and line breaks need no treatment of their own inside a quoted field.
    t.replace(u'"', QStringLiteral("\"\""));
    return '"' + t.toUtf8() + '"';
}

} // namespace

void acrescentaLinhaCsv(QByteArray& csv, std::initializer_list<QString> campos)
{
    bool primeiro = true;
    for (const QString& c : campos) {
        if (!primeiro)
            csv += ';';
        csv += campoCsv(c);
        primeiro = false;
    }
    csv += "\r\n";
}

QByteArray csvRelatorio(const std::vector<LinhaRelatorio>& linhas, const QString& nomeA, const QString& nomeB)
{
    // The byte-order mark is written once, ahead of the header line. Lines added later with
    // acrescentaLinhaCsv carry none, so they can be appended to the same buffer.
    QByteArray csv("\xEF\xBB\xBF");
    const auto linha = [&csv](std::initializer_list<QString> campos) { acrescentaLinhaCsv(csv, campos); };
    linha({u8("Aba"), u8("Página"), u8("Configuração"), nomeA, nomeB, u8("Diferente")});
    for (const LinhaRelatorio& l : linhas)
        linha({l.aba, l.pagina, l.configuracao, l.valorA, l.valorB, l.difere ? u8("Sim") : u8("Não")});
    return csv;
}

} // namespace parametros

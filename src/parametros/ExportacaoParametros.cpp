/*
 * Writes one company's parameters as a JSON document and reads such a document back as a copy
 * ready for a new row. The export puts the row, the descriptions beside its keys and the
 * per-company lists into one object. The reader accepts only the same format version, then checks
 * the columns, descriptions and lists against this database and this module, gathering the
 * problems as it goes. A single problem empties the copy, so the caller gets a whole copy or none.
 * Both directions share the column typing and the rule for which descriptions are taken, so a
 * change to either must suit both.
 */
#include "parametros/ExportacaoParametros.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "parametros/GravacaoParametros.h"
#include "parametros/ParametrosColumns.h"
#include "parametros/editor/CatalogoConfiguracoes.h"
#include "widgets/Messages.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace parametros {

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// The JSON forms a column accepts on reading. NumeroOuTexto is the loose case: it takes a number,
// a text or a date object, for columns whose declaration does not settle the matter.
enum class Tipo { Numero, Texto, Data, NumeroOuTexto };

// What a column holds, as the module declares it; an undeclared column by its stored value.
Tipo tipoDaColuna(const QString& coluna, const data::Value& valor)
{
    // The declaration wins over the stored value, so a declared column has the same type on export
    // and on import, even when its value is null.
    if (const ParametrosColumn* c = findParametrosColumn(coluna)) {
        switch (c->kind) {
        case ColumnKind::Text:
        case ColumnKind::LongText:
        case ColumnKind::TextFlag:
        case ColumnKind::TextCode:
            return Tipo::Texto;
        case ColumnKind::Date:
        case ColumnKind::DateTime:
            return Tipo::Data;
        case ColumnKind::Code:
        case ColumnKind::Key:
            return Tipo::NumeroOuTexto;
        default:
            return Tipo::Numero;
        }
    }
    // Only undeclared columns get here. A null or a text says too little to narrow the type, so
    // both leave it open.
    switch (valor.type()) {
    case data::ValueType::Integer:
    case data::ValueType::Float:
        return Tipo::Numero;
    case data::ValueType::DateTime:
        return Tipo::Data;
    default:
        return Tipo::NumeroOuTexto;
    }
}

QString nomeDoTipo(Tipo t)
{
    switch (t) {
    case Tipo::Numero:
        return u8("número");
    case Tipo::Texto:
        return u8("texto");
    case Tipo::Data:
        return u8("data");
    default:
        return u8("número ou texto");
    }
}

QString textoIso(double dia)
{
    // The text stops at whole seconds; a fraction of a second in the stored value is not exported.
    return data::toQDateTime(dia).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// A date is written as {"data": "yyyy-MM-ddTHH:mm:ss"}, so that it is never taken for a text.
QJsonValue dataJson(double dia)
{
    return QJsonObject{{QStringLiteral("data"), textoIso(dia)}};
}

bool deDataJson(const QJsonValue& j, double& dia)
{
    // The object must have "data" as its only key; one with a further key is not taken for a date.
    return j.isObject() && j.toObject().size() == 1 && data::isoTextToDayNumber(j.toObject().value(QStringLiteral("data")).toString(), dia);
}

QJsonValue paraJson(const data::Value& v)
{
    switch (v.type()) {
    case data::ValueType::Null:
        return QJsonValue(QJsonValue::Null);
    case data::ValueType::Integer:
        return QJsonValue(static_cast<qint64>(v.toInt()));
    case data::ValueType::Float:
        return QJsonValue(v.toDouble());
    case data::ValueType::DateTime:
        return dataJson(v.toDateTime());
    default:
        return QJsonValue(v.toText());
    }
}

// A value of the file as the column takes it; false (with why) when it is of the wrong type.
bool deJson(const QJsonValue& j, Tipo tipo, data::Value& valor, QString& porque)
{
    // Null passes before the type is looked at, so every column accepts it, whatever its type.
    if (j.isNull()) {
        valor = data::Value();
        return true;
    }
    const auto numero = [&valor](double d) {
        // JSON does not tell 12 from 12.0, so a whole number comes back as an integer: 12.0 gives
        // 12, while 12.5 stays a float. The limit stays just under 2^53 (about 9.007e15), beyond
        // which a double no longer represents every integer.
        if (std::floor(d) == d && std::fabs(d) < 9e15)
            valor = data::Value(static_cast<std::int64_t>(d));
        else
            valor = data::Value(d);
    };
    switch (tipo) {
    case Tipo::Numero:
        if (!j.isDouble())
            break;
        numero(j.toDouble());
        return true;
    case Tipo::Texto:
        if (!j.isString())
            break;
        valor = data::Value(j.toString());
        return true;
    case Tipo::Data: {
        double dia = 0;
        if (!deDataJson(j, dia))
            break;
        valor = data::Value::dateTime(dia);
        return true;
    }
    case Tipo::NumeroOuTexto:
        // The date goes first because it is the only object accepted here. An undeclared date
        // column is exported in that form, and its type cannot be known from the declaration when
        // it is read back.
        if (double dia = 0; deDataJson(j, dia)) {
            valor = data::Value::dateTime(dia);
            return true;
        }
        if (j.isDouble()) {
            numero(j.toDouble());
            return true;
        }
        if (j.isString()) {
            valor = data::Value(j.toString());
            return true;
        }
        break;
    }
    // Reached only through a break above, when the value did not fit. Null has already returned,
    // so what remains for the last branch is an object.
    const QString trazido = j.isString() ? u8("\"%1\"").arg(j.toString())
                            : j.isDouble() ? QString::number(j.toDouble())
                            : j.isBool()   ? (j.toBool() ? u8("true") : u8("false"))
                            : j.isArray()  ? u8("uma lista")
                                           : QString::fromUtf8(QJsonDocument(j.toObject()).toJson(QJsonDocument::Compact));
    // The reason has no subject, since each caller puts the column or description name before it.
    // A text "12" in a numeric column reads: A coluna X deve ser número; o arquivo traz "12".
    porque = u8("deve ser %1%2; o arquivo traz %3.")
                 .arg(nomeDoTipo(tipo), tipo == Tipo::Data ? u8(" ({\"data\": \"aaaa-mm-ddThh:mm:ss\"})") : QString(), trazido);
    return false;
}

// The columns of the parameters table in this database, by name in capitals.
QStringList colunasDaTabela(data::Connection& db)
{
    data::Query q(&db);
    // The condition is false for every row: the query is opened for its column names alone.
    q.sql().setLines({u8("SELECT * FROM ZEBLO_VEN.PARAMETROS WHERE 1 = 0")});
    q.open();
    QStringList colunas;
    for (int i = 0; i < q.fieldCount(); ++i)
        colunas << q.field(i).fieldName().toUpper();
    return colunas;
}

// The time of day as the editor's HH:MM text (the save reads the hour back from it).
QString horaTexto(const data::Value& fracao)
{
    if (fracao.isNull())
        return {};
    // The fraction of a day becomes minutes: 0.5 gives 720, shown as 12:00. The remainder keeps
    // the result within one day: 23:59:45 rounds up to 1440 minutes and shows as 00:00 instead of
    // 24:00.
    const int minutos = static_cast<int>(std::lround(fracao.toDouble() * 1440.0)) % 1440;
    return u8("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// A description of a column that is the company's own (its name, its jobs' runs) is not taken
// either, as in "Novo a partir de...".
bool descricaoTomada(const DescriptionColumn& d)
{
    const QString expressao = u8(d.expression);
    // E is the alias of the company table in the export's query, so these expressions describe the
    // source company itself.
    if (expressao.startsWith(QLatin1String("E.")))
        return false;
    for (const ColunaNaoCopiada& c : colunasNaoCopiadas())
        if (QRegularExpression(u8("\\bP\\.") + u8(c.coluna) + u8("\\b")).match(expressao).hasMatch())
            return false;
    return true;
}

// What is wrong with a JSON text, in Portuguese whatever translation the toolkit has.
QString motivoJson(const QJsonParseError& erro)
{
    switch (erro.error) {
    case QJsonParseError::UnterminatedObject: return u8("objeto não terminado");
    case QJsonParseError::MissingNameSeparator: return u8("falta \":\" depois de um nome");
    case QJsonParseError::UnterminatedArray: return u8("lista não terminada");
    case QJsonParseError::MissingValueSeparator: return u8("falta \",\" entre dois valores");
    case QJsonParseError::IllegalValue: return u8("valor inválido");
    case QJsonParseError::TerminationByNumber: return u8("o texto termina no meio de um número");
    case QJsonParseError::IllegalNumber: return u8("número inválido");
    case QJsonParseError::IllegalEscapeSequence: return u8("sequência de escape inválida");
    case QJsonParseError::IllegalUTF8String: return u8("texto que não é UTF-8");
    case QJsonParseError::UnterminatedString: return u8("texto entre aspas não terminado");
    case QJsonParseError::MissingObject: return u8("falta o objeto principal");
    case QJsonParseError::DeepNesting: return u8("aninhamento profundo demais");
    case QJsonParseError::DocumentTooLarge: return u8("documento grande demais");
    case QJsonParseError::GarbageAtEnd: return u8("há conteúdo depois do fim do documento");
    default: return erro.errorString();
    }
}

} // namespace

QString versaoEsquemaParametros(data::Connection& db)
{
    QStringList colunas = colunasDaTabela(db);
    // Sorting makes the version independent of the order in which the database returns the
    // columns. Only the names enter the hash: adding, removing or renaming a column changes the
    // version, changing a column's type does not.
    colunas.sort();
    const QByteArray hash = QCryptographicHash::hash(colunas.join(u',').toUtf8(), QCryptographicHash::Sha1).toHex();
    // The column count stands in front of the first 12 hexadecimal digits of the hash, so two
    // versions with different numbers of columns can be told apart by eye.
    return u8("PARAMETROS-%1-%2").arg(colunas.size()).arg(QString::fromLatin1(hash.left(12)));
}

QByteArray exportaParametros(data::Connection& db, const data::Value& empresa, const editor::CatalogoConfiguracoes* catalogo)
{
    // Checked before anything is read. Abort leaves by exception, so the code below runs only for
    // a company the user may see.
    if (!empresaVisivel(db, empresa)) {
        widgets::MessageDlg(u8("Empresa não permitida para o usuário."), widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
    QStringList sql{u8("SELECT P.*"),
                    u8("     , E.RAZAO_SOCIAL NOME_EMPRESA_EXPORTADA")};
    // The descriptions are selected beside P.* under their own names, which is why they have to be
    // filtered out again when the row's columns are collected.
    for (const DescriptionColumn& d : descriptionColumns())
        sql << u8("     , ") + u8(d.expression) + u' ' + u8(d.name);
    sql << u8("  FROM ZEBLO_VEN.PARAMETROS P, ZEBLO_FIS.EMPRESA E") << u8(" WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA")
        << u8("   AND P.CODIGO_EMPRESA = :EMPRESA");
    data::Query q(&db);
    q.sql().setLines(sql);
    for (const DescriptionColumn& d : descriptionColumns())
        q.setComputedFieldType(u8(d.name), d.type);
    q.paramByName(u8("EMPRESA")).setValue(empresa);
    q.open();
    if (q.isEmpty()) {
        widgets::MessageDlg(u8("A empresa escolhida não tem parâmetros cadastrados."), widgets::MsgType::Error, widgets::mbOK);
        data::Abort();
    }
    // In the order the module reads the row; columns it does not know at the end, by name.
    QStringList nomes;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const QString nome = q.field(i).fieldName().toUpper();
        if (nome != QLatin1String("NOME_EMPRESA_EXPORTADA") && !isDescriptionColumn(nome))
            nomes << nome;
    }
    QHash<QString, int> ordem;
    // Each declared column gets its position as its rank: with three declared, the ranks are 0, 1
    // and 2.
    for (const ParametrosColumn& c : parametrosColumns())
        ordem.insert(u8(c.name), ordem.size());
    std::stable_sort(nomes.begin(), nomes.end(), [&](const QString& a, const QString& b) {
        // An undeclared column gets the map's size as its rank, one past the last declared
        // position, so it sorts after them all. Only those columns tie, and the name then decides,
        // which keeps the file's order stable between exports.
        const int oa = ordem.value(a, ordem.size()), ob = ordem.value(b, ordem.size());
        return oa != ob ? oa < ob : (oa == ordem.size() && a < b);
    });

    QJsonArray colunas;
    for (const QString& nome : nomes) {
        const data::Value valor = q.fieldByName(nome).value();
        QJsonObject c;
        c.insert(u8("coluna"), nome);
        // The caption and page are there for whoever reads the file, as is "tipo" below: the
        // import uses only "coluna" and "valor". Without a catalogue the two are left out.
        if (const editor::Configuracao* conf = catalogo ? catalogo->daColuna(nome) : nullptr) {
            c.insert(u8("legenda"), conf->legenda);
            c.insert(u8("pagina"), conf->caminho());
        }
        const Tipo tipo = tipoDaColuna(nome, valor);
        c.insert(u8("tipo"), nomeDoTipo(tipo));
        // A password leaves the database only as the suite's services read it: never in a file.
        if (nome.contains(QLatin1String("SENHA")))
            c.insert(u8("valor"), QJsonValue(QJsonValue::Null));
        else if (tipo == Tipo::Data && !valor.isNull())
            c.insert(u8("valor"), dataJson(valor.type() == data::ValueType::DateTime ? valor.toDateTime() : valor.toDouble()));
        else
            c.insert(u8("valor"), paraJson(valor));
        colunas.append(c);
    }
    // The codes and names shown beside the keys: in another database the save finds the keys
    // again from the codes, as it does for what the user types.
    QJsonObject descricoes;
    for (const DescriptionColumn& d : descriptionColumns())
        if (descricaoTomada(d))
            descricoes.insert(u8(d.name), paraJson(q.fieldByName(u8(d.name)).value()));
    QJsonArray listas;
    // Lists that a copy does not take are exported too, because the import reports each list
    // missing from the file.
    for (const ListaDaEmpresa& lista : listasDaEmpresa()) {
        QJsonObject l;
        l.insert(u8("tabela"), u8(lista.tabela));
        l.insert(u8("titulo"), u8(lista.titulo));
        // Rows carry values without names, so this order, keys first and then the other columns,
        // is what gives each position its meaning.
        l.insert(u8("colunas"), QJsonArray::fromStringList(lista.chave + lista.valores));
        QJsonArray linhas;
        for (const std::vector<data::Value>& linha : linhasDaLista(db, lista, empresa)) {
            QJsonArray valores;
            for (const data::Value& v : linha)
                valores.append(paraJson(v));
            linhas.append(valores);
        }
        l.insert(u8("linhas"), linhas);
        listas.append(l);
    }
    QJsonObject raiz;
    raiz.insert(u8("formato"), u8(kFormatoArquivoParametros));
    raiz.insert(u8("versao_formato"), kVersaoFormatoParametros);
    raiz.insert(u8("versao_esquema"), versaoEsquemaParametros(db));
    raiz.insert(u8("empresa"), static_cast<qint64>(empresa.toInt()));
    raiz.insert(u8("razao_social"), q.fieldByName(u8("NOME_EMPRESA_EXPORTADA")).asString());
    raiz.insert(u8("colunas"), colunas);
    raiz.insert(u8("descricoes"), descricoes);
    raiz.insert(u8("listas"), listas);
    return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

ImportacaoParametros leArquivoParametros(data::Connection& db, const QByteArray& conteudo)
{
    ImportacaoParametros r;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(conteudo, &erro);
    // This and the next two checks return at once, since nothing further in the file can be
    // interpreted. From there on problems are gathered, so the user sees them together.
    if (erro.error != QJsonParseError::NoError) {
        r.problemas << u8("O arquivo não é um JSON válido: %1 (posição %2).").arg(motivoJson(erro)).arg(erro.offset);
        return r;
    }
    const QJsonObject raiz = doc.object();
    if (!doc.isObject() || raiz.value(u8("formato")).toString() != u8(kFormatoArquivoParametros)) {
        r.problemas << u8("O arquivo não é uma exportação de parâmetros do Módulo de Vendas (falta \"formato\": \"%1\").")
                           .arg(u8(kFormatoArquivoParametros));
        return r;
    }
    // A missing or non-numeric version becomes -1 and is refused as a different version.
    const int versao = raiz.value(u8("versao_formato")).toInt(-1);
    if (versao != kVersaoFormatoParametros) {
        r.problemas << u8("O arquivo é da versão %1 do formato; esta versão do módulo lê a versão %2.")
                           .arg(raiz.value(u8("versao_formato")).toVariant().toString())
                           .arg(kVersaoFormatoParametros);
        return r;
    }
    // Kept for the caller, not compared here: the columns themselves are checked below, which
    // names the ones that differ.
    r.versaoEsquema = raiz.value(u8("versao_esquema")).toString();
    r.empresaOrigem = raiz.value(u8("empresa")).isDouble() ? data::Value(static_cast<std::int64_t>(raiz.value(u8("empresa")).toDouble()))
                                                           : data::Value();
    r.nomeOrigem = raiz.value(u8("razao_social")).toString();
    r.copia.origem = r.empresaOrigem;
    r.copia.nomeOrigem = r.nomeOrigem;

    // The row: every column of this database's table, each once, of its type.
    const QStringList daTabela = colunasDaTabela(db);
    const QSet<QString> conhecidas(daTabela.begin(), daTabela.end());
    QSet<QString> vistas;
    if (!raiz.value(u8("colunas")).isArray())
        r.problemas << u8("O arquivo não traz as colunas dos parâmetros (\"colunas\").");
    for (const QJsonValue& item : raiz.value(u8("colunas")).toArray()) {
        const QJsonObject c = item.toObject();
        const QString nome = c.value(u8("coluna")).toString().toUpper();
        // An entry that is not an object also ends here, because it converts to an empty one. A
        // null "valor" is accepted; an absent one is not.
        if (nome.isEmpty() || !c.contains(u8("valor"))) {
            r.problemas << u8("Uma entrada de \"colunas\" não tem \"coluna\" e \"valor\".");
            continue;
        }
        if (vistas.contains(nome)) {
            r.problemas << u8("A coluna %1 aparece mais de uma vez no arquivo.").arg(nome);
            continue;
        }
        // Marked as seen before its value is checked, so a column refused for its value is not
        // reported a second time as missing from the file.
        vistas.insert(nome);
        if (!conhecidas.contains(nome)) {
            r.problemas << u8("A coluna %1 do arquivo não existe nesta base de dados.").arg(nome);
            continue;
        }
        const QJsonValue j = c.value(u8("valor"));
        data::Value valor;
        QString porque;
        // There is no stored value to type an undeclared column by, so the JSON stands in: a
        // number makes it numeric, anything else leaves it open to text or date.
        if (!deJson(j, tipoDaColuna(nome, j.isDouble() ? data::Value(0.0) : data::Value()), valor, porque)) {
            r.problemas << u8("A coluna %1 %2").arg(nome, porque);
            continue;
        }
        // Columns a copy does not take must still be present and of the right type, but their
        // values are dropped here. Password columns are dropped as well: the export writes them as
        // null, and copying that would overwrite the new row's value with null.
        if (colunaCopiada(nome) && !nome.contains(QLatin1String("SENHA")))
            r.copia.colunas.emplace_back(nome, valor);
    }
    // The opposite check to the one for unknown columns: together they require the file's columns
    // and the table's to be the same set.
    for (const QString& nome : daTabela)
        if (!vistas.contains(nome))
            r.problemas << u8("A coluna %1 desta base de dados não está no arquivo.").arg(nome);
    const QJsonValue descricoes = raiz.value(u8("descricoes"));
    if (!descricoes.isObject())
        r.problemas << u8("O arquivo não traz as descrições dos códigos (\"descricoes\").");
    // When "descricoes" is not an object this is empty, so the loop adds no further problems to
    // the one just reported.
    const QJsonObject d = descricoes.toObject();
    for (auto it = d.constBegin(); it != d.constEnd(); ++it) {
        const DescriptionColumn* desc = findDescriptionColumn(it.key().toUpper());
        if (!desc) {
            r.problemas << u8("A descrição %1 do arquivo não existe nesta versão do módulo.").arg(it.key());
            continue;
        }
        data::Value valor;
        QString porque;
        if (!deJson(it.value(), Tipo::NumeroOuTexto, valor, porque)) {
            r.problemas << u8("A descrição %1 %2").arg(it.key(), porque);
            continue;
        }
        // Accepted descriptions join the same list as the row's columns, after them, so one pass
        // over the copy sets both. Those not taken were still checked for name and type.
        if (descricaoTomada(*desc))
            r.copia.colunas.emplace_back(u8(desc->name), valor);
    }
    // The texts in which the editor shows and the save reads the times of day, when the file
    // has none.
    for (const TimeOfDayText& t : timeOfDayTexts()) {
        if (d.contains(u8(t.text)))
            continue;
        // Searches only what the copy took, so a time column that was left out gets no text
        // either. The search is repeated for each text because adding to the vector may invalidate
        // earlier iterators.
        const auto it = std::find_if(r.copia.colunas.begin(), r.copia.colunas.end(),
                                     [&](const auto& c) { return c.first == u8(t.column); });
        if (it != r.copia.colunas.end())
            r.copia.colunas.emplace_back(u8(t.text), data::Value(horaTexto(it->second)));
    }

    // The lists: those of this version, with their columns; the copy takes those a copy takes.
    const auto& listas = listasDaEmpresa();
    // One slot for each known list, in the order of listasDaEmpresa, whatever order the file has.
    // Slots of lists that are not copied stay empty.
    r.copia.listas.assign(listas.size(), {});
    QSet<QString> listasVistas;
    for (const QJsonValue& item : raiz.value(u8("listas")).toArray()) {
        const QJsonObject l = item.toObject();
        const QString tabela = l.value(u8("tabela")).toString().toUpper();
        const auto it = std::find_if(listas.begin(), listas.end(), [&](const ListaDaEmpresa& x) {
            return u8(x.tabela).toUpper() == tabela;
        });
        if (it == listas.end()) {
            r.problemas << u8("A lista %1 do arquivo não existe nesta versão do módulo.").arg(tabela);
            continue;
        }
        // Marked as found before its columns are compared, so a list with the wrong columns is not
        // also reported as absent.
        listasVistas.insert(tabela);
        const QStringList esperadas = it->chave + it->valores;
        QStringList trazidas;
        for (const QJsonValue& c : l.value(u8("colunas")).toArray())
            trazidas << c.toString().toUpper();
        // The order counts as well as the names: the same columns in another order are refused,
        // because the rows are read by position.
        if (trazidas != esperadas) {
            r.problemas << u8("A lista \"%1\" (%2) traz as colunas %3; esta versão espera %4.")
                               .arg(u8(it->titulo), tabela, trazidas.join(u8(", ")), esperadas.join(u8(", ")));
            continue;
        }
        std::vector<std::vector<data::Value>> linhas;
        int n = 0;
        for (const QJsonValue& linhaJson : l.value(u8("linhas")).toArray()) {
            // Refused rows are counted too, so the number in a message is the row's place in the
            // file, starting at 1.
            ++n;
            const QJsonArray valores = linhaJson.toArray();
            if (!linhaJson.isArray() || valores.size() != esperadas.size()) {
                r.problemas << u8("A linha %1 da lista \"%2\" não tem as %3 colunas da lista.").arg(n).arg(u8(it->titulo)).arg(esperadas.size());
                continue;
            }
            std::vector<data::Value> linha;
            for (int i = 0; i < valores.size(); ++i) {
                data::Value v;
                QString porque;
                // List columns have no declared type here, so each cell takes a number, a text, a
                // date or null. The value is added even after a problem, which keeps the later
                // cells in their positions; the problem itself empties the copy at the end.
                if (!deJson(valores[i], Tipo::NumeroOuTexto, v, porque))
                    r.problemas << u8("A coluna %1 da linha %2 da lista \"%3\" %4").arg(esperadas[i]).arg(n).arg(u8(it->titulo), porque);
                linha.push_back(v);
            }
            linhas.push_back(std::move(linha));
        }
        // The distance from the start of the known lists is the slot to fill. A list that is not
        // copied has been fully checked by now, and its rows are discarded.
        if (it->copiada)
            r.copia.listas[static_cast<std::size_t>(it - listas.begin())] = std::move(linhas);
    }
    for (const ListaDaEmpresa& lista : listas)
        if (!listasVistas.contains(u8(lista.tabela).toUpper()))
            r.problemas << u8("A lista \"%1\" (%2) não está no arquivo.").arg(u8(lista.titulo), u8(lista.tabela));
    // Only the copy is cleared. The source company, its name and the schema version stay in the
    // result, so the caller can still say where the refused file came from.
    if (!r.problemas.isEmpty())
        r.copia = CopiaEmpresa{};
    return r;
}

} // namespace parametros

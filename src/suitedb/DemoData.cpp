/*
 * Fills a SQLite database with a repeatable set of demonstration data whose size comes from two
 * options, the number of companies and the rows per lookup table. loadDemoData wraps the work in a
 * savepoint; DemoLoader first gets the company structure from demoLayout, which rejects bad
 * options, and then writes one group of tables after another through Insert, a prepared statement
 * that is run once per row. Codes are computed from row numbers instead of being read back, so
 * tables refer to one another by formulas that must stay in step. Entities, carrier entities and
 * last-used sequence values build up in memory while the tables are written, which makes the order
 * of the steps in load() binding. A failure is thrown as an exception and undoes the whole load.
 */
#include "suitedb/DemoData.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Value.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include <cmath>
#include <sqlite3.h>
#include <vector>

namespace suitedb {

namespace {

using data::Value;

// Three is the smallest set that still shows the structure demoLayout builds: company 1 is a head,
// company 2 its branch, and company 3, the last one, is the hidden company.
constexpr int kMinCompanies = 3;
constexpr int kMaxCompanies = 9999;  // ZEBLO_FIS.EMPRESA.CODIGO_EMPRESA is NUMBER(4)
// Other tables point at fixed row numbers, for example customer situation 7, ledger account 7 and
// supplier 7 in fillCodes, and the CFOP codes among the first entries of their list. With fewer
// than eight rows such references would lose their target. Raise this limit when a new fixed
// reference goes beyond row 8.
constexpr int kMinRows = 8;
// Many keys are company * 1000 + n, so n must stay within three digits. With row 1000, company 1
// would reach 2000 and run into the range of company 2.
constexpr int kMaxRows = 999;
// Above this many companies a company's warehouses share a thousand with others' (see
// codigoAlmoxarifado), which leaves room for this many rows a table.
constexpr int kMaxRowsManyCompanies = 99;

// Warehouse n of company c; warehouse codes have six digits. Companies up to 999 number them
// c * 1000 + n; a company above 999 uses the room after them in the thousand of c mod 1000:
// (c mod 1000) * 1000 + (c div 1000) * rows + n, unique while rows is at most 99.
int codigoAlmoxarifado(int c, int n, int rows) { return (c % 1000) * 1000 + (c / 1000) * rows + n; }

// The shared rule for switched-off rows: 4, 8, 12 and so on. Rows 1, 2, 3, 5, 6 and 7 are
// therefore active, which is why fixed references to tables with an active flag avoid the
// multiples of four.
bool inactive(int n) { return n % 4 == 0; }

// The n-th name of a list, numbered once the list runs out ("Balança 13").
QString pick(const QStringList& names, int n)
{
    // n counts from 1, not 0, so name n sits at index n - 1. Zero or a negative n would ask for an
    // index outside the list.
    if (n <= names.size())
        return names.at(n - 1);
    // Past the end the list is cycled and the number appended to keep the names distinct. With the
    // twelve cities, n = 13 gives index 12 % 12 = 0 and so "Goiânia 13", and n = 26 gives
    // "Anápolis 26".
    return QStringLiteral("%1 %2").arg(names.at((n - 1) % names.size())).arg(n);
}

// Reports the connection's most recent SQLite error together with its extended code. Call it
// directly after the call that failed: another SQLite call on the same connection may replace the
// message and the code it reads. It does not return, so callers need no error path after it.
[[noreturn]] void fail(sqlite3* db, const QString& context)
{
    throw data::DatabaseError(QStringLiteral("Dados de demonstração (%1): %2").arg(context, QString::fromUtf8(sqlite3_errmsg(db))),
                              sqlite3_extended_errcode(db));
}

// One prepared INSERT of raw SQLite SQL (no dialect translation), run once per row.
class Insert {
public:
    // Prepares the statement with one placeholder per column. Table and column names cannot be
    // bound in SQL, so they are pasted in unquoted and must be valid identifiers; the values
    // travel through bindings only. The number of columns is kept so that row() can check its
    // input.
    Insert(sqlite3* db, const QString& table, const QStringList& columns) : db_(db), table_(table), columns_(columns.size())
    {
        // Three columns give the marks "?,?,?", so the statement reads INSERT INTO t (a,b,c)
        // VALUES (?,?,?). The position in the column list is the only link between a name and its
        // value.
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u',')).toUtf8();
        // The length -1 makes SQLite read up to the terminating zero, and the text need not
        // outlive the call. When preparing fails SQLite sets the statement to null, so the
        // exception leaves nothing to release even though the destructor of a half-built object
        // does not run.
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt_, nullptr) != SQLITE_OK)
            fail(db_, table_);
    }
    // Finalizing a null statement does nothing. When an exception leaves a loader step, its Insert
    // objects are destroyed during unwinding, so their statements are gone before the handler in
    // loadDemoData rolls back.
    ~Insert() { sqlite3_finalize(stmt_); }
    // A copy would hold the same statement pointer, and both destructors would finalize it.
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Inserts one row; the values must come in the order of the column list given to the
    // constructor. The statement is reset after a successful run, so one object serves as many
    // rows as needed, and several Insert objects can be open on the connection at once, as the
    // loops that write parent and child rows need.
    void row(const std::vector<Value>& values)
    {
        // Checked before anything is bound. With too few values the later placeholders would stay
        // unbound, which SQLite stores as NULL, and a forgotten value would slip in unnoticed;
        // with too many, the surplus would be dropped.
        if (static_cast<int>(values.size()) != columns_)
            throw data::DataSetError(QStringLiteral("Dados de demonstração (%1): %2 valores para %3 colunas")
                                         .arg(table_)
                                         .arg(values.size())
                                         .arg(columns_));
        // SQLite numbers its parameters from 1 while the vector starts at 0, hence the i + 1 in
        // the call.
        for (int i = 0; i < columns_; ++i)
            bind(i + 1, values[i]);
        // An INSERT returns no rows, so a good run ends at once with SQLITE_DONE. A violated
        // constraint or another database error gives a different result and ends the load.
        if (sqlite3_step(stmt_) != SQLITE_DONE)
            fail(db_, table_);
        // A statement that has been stepped refuses new bindings until it is reset, so without
        // this the second row would fail in bind().
        sqlite3_reset(stmt_);
        // A reset keeps the old bindings. Clearing them lets go of the copied texts and blobs of
        // the row just written.
        sqlite3_clear_bindings(stmt_);
    }

private:
    // Maps the type of a value to the matching SQLite binding, so a number is stored as a number
    // and a null as NULL. The index counts from 1.
    void bind(int i, const Value& v)
    {
        int rc = SQLITE_OK;
        switch (v.type()) {
        case data::ValueType::Null: rc = sqlite3_bind_null(stmt_, i); break;
        // Bound as 64 bits, so larger integers are not cut down to int.
        case data::ValueType::Integer: rc = sqlite3_bind_int64(stmt_, i, v.toInt()); break;
        case data::ValueType::Float:
        // Dates and times share the branch of the floating-point numbers: they are stored as a
        // number of days, with the time of day as the fraction. 0.25 is six in the morning.
        case data::ValueType::DateTime: rc = sqlite3_bind_double(stmt_, i, v.toDouble()); break;
        case data::ValueType::Text: {
            const QByteArray utf8 = v.toText().toUtf8();
            // The UTF-8 bytes live only until the end of this block, but the statement runs later,
            // in row(). SQLITE_TRANSIENT makes SQLite take its own copy now; with SQLITE_STATIC it
            // would read freed memory.
            rc = sqlite3_bind_text(stmt_, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case data::ValueType::Blob: {
            const QByteArray bytes = v.toBlob();
            // Copied for the same reason as the text above: the byte array is gone before the
            // statement is stepped.
            rc = sqlite3_bind_blob(stmt_, i, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            fail(db_, table_);
    }

    // Borrowed from the caller, who must keep the connection open for as long as this object
    // lives.
    sqlite3* db_;
    // Kept after the statement is built only to name the table in error messages.
    QString table_;
    int columns_;
    // Owned by this object and released in the destructor.
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs SQL that needs no bindings and returns no rows; the savepoint commands go through it. The
// error text comes from sqlite3_exec itself instead of the connection, so this does not use
// fail().
void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    // The temporary UTF-8 array lives until the end of the whole condition, so the pointer into it
    // stays valid during the call.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // The text is copied into a QString before the buffer is freed on the next line. SQLite
        // may leave the pointer null even on failure, hence the fallback text.
        const QString message = err ? QString::fromUtf8(err) : QStringLiteral("erro desconhecido");
        // The message was allocated by SQLite and has to go back through sqlite3_free; free or
        // delete would not match its allocator. A null pointer is accepted.
        sqlite3_free(err);
        throw data::DatabaseError(QStringLiteral("Dados de demonstração: %1").arg(message));
    }
}

// Read by company number through pick(), so company 4 lies in Uberlândia and company 13 in
// "Goiânia 13".
const QStringList kCities = {
    QStringLiteral("Goiânia"), QStringLiteral("Anápolis"), QStringLiteral("Rio Verde"), QStringLiteral("Uberlândia"),
    QStringLiteral("Campo Grande"), QStringLiteral("Cuiabá"), QStringLiteral("Brasília"), QStringLiteral("Ribeirão Preto"),
    QStringLiteral("Londrina"), QStringLiteral("Chapecó"), QStringLiteral("Palmas"), QStringLiteral("Rondonópolis"),
};
// Runs parallel to kCities: the state at an index belongs to the city at the same index. Insert or
// remove entries in both lists together, or the companies end up in the wrong state. Company 13
// wraps to index 0 in both and is in GO again.
const QStringList kStates = {
    QStringLiteral("GO"), QStringLiteral("GO"), QStringLiteral("GO"), QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"),
    QStringLiteral("DF"), QStringLiteral("SP"), QStringLiteral("PR"), QStringLiteral("SC"), QStringLiteral("TO"), QStringLiteral("MT"),
};
// Supplier i gets entry i - 1 of this list, cycling. filhosParametros() relies on that when it
// pairs the first state with supplier 1 and the second with supplier 2.
const QStringList kSupplierStates = {
    QStringLiteral("SP"), QStringLiteral("MG"), QStringLiteral("GO"), QStringLiteral("PR"), QStringLiteral("SC"), QStringLiteral("RS"),
    QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("BA"), QStringLiteral("RJ"), QStringLiteral("DF"), QStringLiteral("TO"),
};

// Appends the check digit of a CPF or CNPJ (modulo 11 over the given weights).
QString withCheckDigit(const QString& digits, const std::vector<int>& weights)
{
    // Digits and weights are paired by position, so there must be at least as many weights as
    // digits; a shorter list makes at() throw.
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(i).digitValue() * weights.at(i);
    // The digit is 11 minus the remainder, except that remainders 0 and 1 give 0, since 11 and 10
    // would not fit in one digit. A sum of 203 leaves 5 and gives 6; a sum of 187 leaves 0 and
    // gives 0.
    const int rest = sum % 11;
    return digits + QString::number(rest < 2 ? 0 : 11 - rest);
}

// A valid CNPJ (14 digits: root, "0001", check digits) that differs for every seed.
QString cnpj(int seed)
{
    // The sum stays between 10000000 and 99999998, so the root has eight digits. The product is
    // below the modulus for seeds up to 11364, so the seeds used here, at most 9999, give
    // different roots. Seed 1 gives 10007919, and with "0001" the base 100079190001.
    const QString base = QStringLiteral("%1").arg(10000000 + (seed * 7919) % 89999999, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    const QString first = withCheckDigit(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    // The second check digit also covers the first one, so the two calls cannot be swapped or run
    // on the same base. For seed 1 the first sum is 203, which appends 6, and the second is 187,
    // which appends 0: the number ends in 60.
    return withCheckDigit(first, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

// A valid CPF (11 digits) that differs for every seed.
QString cpf(int seed)
{
    // Adding to 100000000 keeps the base at nine digits without leading zeros. Seed 2 gives
    // 100014354; its weighted sum 71 leaves 5 and appends 6, then the sum 101 leaves 2 and appends
    // 9, so the number ends in 69.
    const QString base = QStringLiteral("%1").arg(100000000 + (seed * 7177) % 899999999, 9, 10, QLatin1Char('0'));
    const QString first = withCheckDigit(base, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    return withCheckDigit(first, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

// Builds the whole data set; one instance per load.
class DemoLoader {
public:
    // Building the layout validates the options, so an invalid number of companies or rows throws
    // here and no loader with unusable sizes comes to exist. Nothing is written yet.
    DemoLoader(sqlite3* db, const DemoOptions& options) : db_(db), rows_(options.rowsPerLookup), layout_(demoLayout(options)) {}

    // The order matters where a step uses what an earlier one left behind. fin(), mat() and ven()
    // take entity numbers from one counter, so swapping them renumbers agents, customers,
    // suppliers and carriers. parametros() needs the carriers of ven(), the history needs the
    // stored parameters rows, and the sequences need the child lists to be finished.
    void load()
    {
        zeblo();
        fis();
        ger();
        fin();
        mat();
        fro();
        pcp();
        rh();
        ven();
        parametros();
        // Reads the current values back from the parameters rows, so it cannot run before
        // parametros().
        historicoParametros();
        filhosParametros();
        // Must stay last: it stores the highest number handed out by nextId(), and a key drawn
        // after it would be missing from the stored sequence.
        sequences();
    }

private:
    // Spreads rows over the companies in turn, with n counted from 1. With three companies, n = 1,
    // 2, 3, 4 gives companies 1, 2, 3 and 1 again.
    int company(int n) const { return layout_.companies.at((n - 1) % layout_.companies.size()); }
    // Only branches have an entry in headOf, so the hidden company counts as a head too. Callers
    // that want it left out must test for it themselves, as fis() does for the credit flag.
    bool isHead(int c) const { return !layout_.headOf.contains(c); }
    // Falls back to the company itself when it is no branch. Among seven companies, 5 gives 4
    // while 4 and 7 give themselves.
    int headOfCompany(int c) const { return layout_.headOf.value(c, c); }
    // The first name of demoUsers(). Grants of regions, registration types and invoice categories
    // go to this user, so changing the order of that list moves them to somebody else.
    QString mainUser() const { return demoUsers().constFirst(); }

    // ---- entities: one per carrier, supplier, agent and customer -------------------------
    int newEntity(const QString& name, const QString& fantasia, bool active, const QString& kind = QStringLiteral("J"))
    {
        // The number is fixed here while the row itself waits in memory until writeEntities().
        // Callers can therefore store the number in their own table at once. Numbering starts at 1
        // and runs on over the tables: with 8 rows, agents get 1 to 8, customers 9 to 16,
        // suppliers 17 to 24 and carriers 25 to 32.
        const int id = ++lastEntity_;
        entities_.push_back({id, name, fantasia, active, kind});
        return id;
    }

    // Stores the entities collected so far and does not empty the list, so it must run once, after
    // the last newEntity() call. An entity created later would be referred to by its owner but
    // never stored.
    void writeEntities()
    {
        Insert ins(db_, QStringLiteral("ZEBLO_VEN$ENTIDADE"),
                   {QStringLiteral("ID_ENTIDADE"), QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("FANTASIA"),
                    QStringLiteral("CPF_CNPJ"), QStringLiteral("TIPO_ENTIDADE"), QStringLiteral("ATIVA")});
        for (const Entity& e : entities_) {
            // The document is computed from the entity number. The agent and customer tables
            // compute theirs from the same number with the same function, so both places show the
            // same document without it being passed along. Kind "F" is a person with a CPF; the
            // other kind used, "J", gets a CNPJ.
            const QString doc = e.kind == u"F" ? cpf(e.id) : cnpj(e.id);
            // The visible code is 1000 above the key, so entity 5 has code 1005.
            ins.row({e.id, 1000 + e.id, e.name, e.fantasia, doc, e.kind, e.active ? 1 : 0});
        }
    }

    // ---- ZEBLO -------------------------------------------------------------------------
    void zeblo()
    {
        // A table with a single row of settings that hold for the whole suite, not for one
        // company.
        Insert config(db_, QStringLiteral("ZEBLO$CONFIG_ZEBLO"),
                      {QStringLiteral("ID_CONFIG_ZEBLO"), QStringLiteral("PLANO_CONTAS_UNIFICADO"), QStringLiteral("UTILIZA_ICMS_ST_ANTECIPADO"),
                       QStringLiteral("CALCULO_FATURAMENTO")});
        config.row({1, 1, 1, QStringLiteral("METODO_M")});

        Insert unidade(db_, QStringLiteral("ZEBLO$UNIDADE"),
                       {QStringLiteral("ID_UNIDADE"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DESCRICAO"), QStringLiteral("DBLINK")});
        // Numbers the units without a gap although one company is skipped, so from there on unit
        // and company numbers differ: company 4 has unit 3.
        int id = 0;
        for (int c : layout_.companies) {
            // The third company has no unit: its warehouses show "DBLink não cadastrado!".
            if (c == 3)
                continue;
            unidade.row({++id, c, QStringLiteral("Unidade %1").arg(pick(kCities, c)), QStringLiteral("DBL_UNIDADE%1").arg(c, 2, 10, QLatin1Char('0'))});
        }

        // A process is known by its position here, and the auto texts below refer to those
        // positions: 1 is Financeiro, 4 Qualidade, 5 Logística and 7 Comercial. Add new processes
        // at the end only.
        const QStringList processos = {QStringLiteral("Financeiro"), QStringLiteral("Compras"), QStringLiteral("Produção"),
                                       QStringLiteral("Qualidade"), QStringLiteral("Logística"), QStringLiteral("Fiscal"),
                                       QStringLiteral("Comercial")};
        Insert processo(db_, QStringLiteral("ZEBLO$PROCESSO_NOTIFICACAO"), {QStringLiteral("ID_PROCESSO_NOTIFICACAO"), QStringLiteral("DESCRICAO")});
        for (int i = 1; i <= processos.size(); ++i)
            processo.row({i, processos.at(i - 1)});

        // Auto texts cycle through the processes the editor asks for (1 reminder, 5
        // logistics, 7 commercial) and one it never accepts (4).
        const int processOf[] = {4, 1, 5, 7};
        // The names follow the cycle of processOf, which is read at i % 4: text 1 goes to process
        // 1, text 2 to 5, text 3 to 7 and text 4 to 4, then the cycle repeats. fillCodes() takes
        // text 1 as the reminder and text 2 as the logistics text, so reordering the names or the
        // cycle breaks those choices.
        const QStringList nomes = {QStringLiteral("Lembrete de vencimento"), QStringLiteral("Divergência de tara"),
                                   QStringLiteral("Campanha de vendas"), QStringLiteral("Não conformidade"),
                                   QStringLiteral("Aviso de títulos a vencer"), QStringLiteral("Capacidade excedida"),
                                   QStringLiteral("Liberação de preço"), QStringLiteral("Laudo de qualidade")};
        Insert texto(db_, QStringLiteral("ZEBLO$AUTO_TEXTO"),
                     {QStringLiteral("ID_AUTO_TEXTO"), QStringLiteral("NOME"), QStringLiteral("ASSUNTO"), QStringLiteral("MENSAGEM"),
                      QStringLiteral("ID_PROCESSO_NOTIFICACAO")});
        for (int i = 1; i <= rows_; ++i)
            texto.row({i, pick(nomes, i), QStringLiteral("Zeblo - %1").arg(pick(nomes, i)),
                       QStringLiteral("Prezado cliente, segue aviso automático: %1.").arg(pick(nomes, i).toLower()), processOf[i % 4]});

        Insert modelo(db_, QStringLiteral("ZEBLO$MODELO_DOCUMENTO"), {QStringLiteral("ID_MODELO_DOCUMENTO"), QStringLiteral("DESCRICAO")});
        Insert parametro(db_, QStringLiteral("ZEBLO$MODELO_DOCUMENTO_PARAMETRO"),
                         {QStringLiteral("ID_MODELO_DOCUMENTO_PARAMETRO"), QStringLiteral("ID_MODELO_DOCUMENTO"), QStringLiteral("NOME")});
        const QStringList modelos = {QStringLiteral("Termo de Compromisso de Entrega"), QStringLiteral("Declaração de Transporte"),
                                     QStringLiteral("Termo de Responsabilidade Sanitária"), QStringLiteral("Ficha Cadastral do Cliente")};
        // Model and parameter share the number i, which gives a model exactly one parameter.
        for (int i = 1; i <= rows_; ++i) {
            modelo.row({i, pick(modelos, i)});
            // Only odd models take a loading list: the others are not offered as commitment terms.
            parametro.row({i, i, i % 2 ? QStringLiteral("SEQUENCIAL_ROMANEIO") : QStringLiteral("CODIGO_CLIENTE")});
        }
    }

    // ---- ZEBLO_FIS ---------------------------------------------------------------------
    void fis()
    {
        // Companies and the links between branch and head. The accounts further down are created
        // for heads only, so a branch reaches its accounts through the head stored in its own row.
        Insert empresa(db_, QStringLiteral("ZEBLO_FIS$EMPRESA"),
                       {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("CGC"),
                        QStringLiteral("UF"), QStringLiteral("PARTICIPA_CREDITO_COBRANCA"), QStringLiteral("EMPRESA_PLANO_CONTAS_ESPELHO")});
        Insert filial(db_, QStringLiteral("ZEBLO_FIS$FILIAL"), {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_EMPRESA_FILIAL")});
        for (int c : layout_.companies) {
            const QString city = pick(kCities, c);
            QString name;
            // Tested before isHead(), because the hidden company is a head as well and would
            // otherwise get the name of an ordinary one.
            if (c == layout_.hiddenCompany)
                name = QStringLiteral("Zeblo Participações S.A.");
            else if (isHead(c))
                name = QStringLiteral("Frigorífico Zeblo %1 Ltda").arg(city);
            else
                name = QStringLiteral("Zeblo Distribuidora de Carnes %1 Ltda - Filial").arg(city);
            // The last two values are the credit flag, set for heads other than the hidden
            // company, and the company whose chart of accounts is used. With seven companies,
            // company 5 gets state MS, flag 0 and chart 4; company 4 gets flag 1 and chart 4;
            // company 7 gets flag 0 and chart 7.
            empresa.row({c, name, QStringLiteral("Zeblo %1").arg(city), cnpj(c), kStates.at((c - 1) % kStates.size()),
                         isHead(c) && c != layout_.hiddenCompany ? 1 : 0, headOfCompany(c)});
            if (!isHead(c))
                filial.row({headOfCompany(c), c});
        }

        // Chart of accounts of each head company (branches use their head's accounts): two
        // synthetic accounts with children, then leaf accounts. The hidden company numbers
        // its accounts apart, so its numbers belong to no other company.
        Insert conta(db_, QStringLiteral("ZEBLO_FIS$CONTA_CONTABIL"),
                     {QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CONTA"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("CODIGO_CONTA_CONTABIL_PAI"), QStringLiteral("ATIVA"), QStringLiteral("VISIVEL_FINANCEIRO"),
                      QStringLiteral("POSSUI_CENTRO_CUSTO")});
        Insert rateio(db_, QStringLiteral("ZEBLO_FIS$CONTA_CONTABIL_OBJETO_CUSTO"),
                      {QStringLiteral("CODIGO_CONTA_CONTABIL"), QStringLiteral("CODIGO_OBJETO_CUSTO")});
        // Leaf accounts start at k = 3, so the name is picked with k - 2 and account 3 gets the
        // first one.
        const QStringList folhas = {QStringLiteral("Fretes sobre vendas"), QStringLiteral("ICMS a recolher"),
                                    QStringLiteral("ICMS-ST antecipado"), QStringLiteral("Fundeinfra a recolher"),
                                    QStringLiteral("Despesas com pedágio"), QStringLiteral("Comissões sobre vendas"),
                                    QStringLiteral("Devoluções de vendas"), QStringLiteral("Fretes sobre transferências"),
                                    QStringLiteral("Taxas bancárias"), QStringLiteral("Descontos concedidos")};
        for (int c : layout_.companies) {
            if (!isHead(c))
                continue;
            // The leading digit of the visible account numbers: 3 for ordinary heads, 9 for the
            // hidden company. The numbers then run 3, 301, 301003 or 9, 901, 901003. Ordinary
            // heads share the same visible numbers and differ in the key only.
            const std::int64_t base = c == layout_.hiddenCompany ? 9 : 3;
            // Keys are company * 1000 + k. Company 4 has the root 4001, its child 4002 and the
            // leaves from 4003 up to 4000 + rows.
            const int first = c * 1000;
            // The root has no parent, hence the null value. The second account hangs below it and
            // the leaves hang below the second, so parents are inserted before their children.
            conta.row({first + 1, c, base, QStringLiteral("PASSIVO E RESULTADO"), Value(), 1, 1, 0});
            conta.row({first + 2, c, base * 100 + 1, QStringLiteral("OBRIGAÇÕES E DESPESAS OPERACIONAIS"), first + 1, 1, 1, 0});
            for (int k = 3; k <= rows_; ++k) {
                const int id = first + k;
                // Odd accounts have cost centres. Account 7 is the special one: active, visible to
                // finance, with cost centres but no linked cost object, because 7 is excluded
                // below. fillCodes() depends on exactly this combination for the ICMS-ST bill.
                const bool centro = k % 2 == 1;
                conta.row({id, c, (base * 100 + 1) * 1000 + k, pick(folhas, k - 2), first + 2, inactive(k) ? 0 : 1, k % 5 == 0 ? 0 : 1,
                           centro ? 1 : 0});
                // Accounts with cost centres: one cost object (k % 3 == 0), none (k % 7 == 0) or two.
                if (centro && k % 7 != 0) {
                    // The remainder plus one keeps the number between 1 and rows_, the range of
                    // cost objects that ger() writes afterwards. With 8 rows, account 3 gets
                    // object 4 only, and account 5 gets objects 6 and 2. The two are never equal,
                    // since they lie 4 apart in a cycle of at least 8.
                    rateio.row({id, (k % rows_) + 1});
                    if (k % 3 != 0)
                        rateio.row({id, ((k + 4) % rows_) + 1});
                }
            }
        }

        Insert imposto(db_, QStringLiteral("ZEBLO_FIS$TIPO_IMPOSTO"), {QStringLiteral("CODIGO_TIPO_IMPOSTO"), QStringLiteral("DESCRICAO")});
        // The fifth entry is Fundeinfra, and fillCodes() stores 5 as the tax type for it. Keep its
        // place when extending the list.
        const QStringList impostos = {QStringLiteral("ICMS"), QStringLiteral("IPI"), QStringLiteral("PIS"), QStringLiteral("COFINS"),
                                      QStringLiteral("Fundeinfra"), QStringLiteral("ISS"), QStringLiteral("IRRF"), QStringLiteral("CSLL"),
                                      QStringLiteral("INSS"), QStringLiteral("Funrural"), QStringLiteral("FCP"), QStringLiteral("ICMS-ST")};
        for (int i = 1; i <= rows_; ++i)
            imposto.row({i, pick(impostos, i)});

        // A fixed list of codes, so its length does not follow rows_. The codes are text, as is
        // the default freight "0" in newRowDefaults().
        Insert modalidade(db_, QStringLiteral("ZEBLO_FIS$MODALIDADE_FRETE_NFE"),
                          {QStringLiteral("CODIGO_MODALIDADE_FRETE"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO_TRANSPORTE")});
        modalidade.row({QStringLiteral("0"), QStringLiteral("Contratação do Frete por conta do Remetente (CIF)"), QStringLiteral("T")});
        modalidade.row({QStringLiteral("1"), QStringLiteral("Contratação do Frete por conta do Destinatário (FOB)"), QStringLiteral("T")});
        modalidade.row({QStringLiteral("2"), QStringLiteral("Contratação do Frete por conta de Terceiros"), QStringLiteral("T")});
        modalidade.row({QStringLiteral("3"), QStringLiteral("Transporte Próprio por conta do Remetente"), QStringLiteral("P")});
        modalidade.row({QStringLiteral("4"), QStringLiteral("Transporte Próprio por conta do Destinatário"), QStringLiteral("P")});
        modalidade.row({QStringLiteral("9"), QStringLiteral("Sem Ocorrência de Transporte"), QStringLiteral("X")});
    }

    // ---- ZEBLO_GER ---------------------------------------------------------------------
    void ger()
    {
        // Commitments point at leaf ledger accounts of the first company; every fifth is not
        // visible to the financial module.
        Insert empenho(db_, QStringLiteral("ZEBLO_GER$EMPENHO"),
                       {QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO"), QStringLiteral("TIPO_EMPENHO_FINANCEIRO"),
                        QStringLiteral("ID_CONTA_CONTABIL")});
        // The first two names are used by position: fillCodes() takes commitment 1 for freight and
        // 2 for ICMS.
        const QStringList empenhos = {QStringLiteral("Fretes a pagar"), QStringLiteral("ICMS a recolher"), QStringLiteral("Fretes a receber"),
                                      QStringLiteral("Pedágios"), QStringLiteral("Comissões"), QStringLiteral("ICMS-ST"),
                                      QStringLiteral("Fundeinfra"), QStringLiteral("Devoluções")};
        // The account cycles through the leaves of company 1, leaving out its two synthetic
        // accounts. With 8 rows there are six leaves: commitment 1 points at 1003, 6 at 1008 and 7
        // at 1003 again.
        for (int i = 1; i <= rows_; ++i)
            empenho.row({i, pick(empenhos, i), inactive(i) ? 0 : 1, i % 5 == 0 ? 0 : 1, 1000 + 3 + (i - 1) % (rows_ - 2)});

        Insert objeto(db_, QStringLiteral("ZEBLO_GER$OBJETO_CUSTO"), {QStringLiteral("CODIGO_OBJETO_CUSTO"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO")});
        const QStringList objetos = {QStringLiteral("Administrativo"), QStringLiteral("Comercial"), QStringLiteral("Logística"),
                                     QStringLiteral("Expedição"), QStringLiteral("Abate"), QStringLiteral("Desossa"),
                                     QStringLiteral("Câmaras frias"), QStringLiteral("Manutenção"), QStringLiteral("Qualidade")};
        // Writes the numbers 1 to rows_, the same range the account links in fis() were computed
        // for. Changing the range here would leave links without an object.
        for (int i = 1; i <= rows_; ++i)
            objeto.row({i, pick(objetos, i), inactive(i) ? 0 : 1});
    }

    // ---- ZEBLO_FIN ---------------------------------------------------------------------
    void fin()
    {
        Insert situacao(db_, QStringLiteral("ZEBLO_FIN$SITUACAO_CLIENTE"),
                        {QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"), QStringLiteral("CODIGO_SITUACAO"), QStringLiteral("DESCRICAO")});
        // The order counts, because fillCodes() refers to the row numbers: 2 for automatic
        // blocking, 3 for inactivity, 4 for pre-registered and 7 for unblocked. Those are the
        // sequential keys; the visible codes are ten higher, so situation 2 has code 12.
        const QStringList situacoes = {QStringLiteral("Liberado"), QStringLiteral("Bloqueado por inadimplência"),
                                       QStringLiteral("Bloqueado por inatividade"), QStringLiteral("Pré-cadastrado"),
                                       QStringLiteral("Em análise de crédito"), QStringLiteral("Bloqueado pelo comercial"),
                                       QStringLiteral("Desbloqueado automaticamente"), QStringLiteral("Cadastro incompleto")};
        for (int i = 1; i <= rows_; ++i)
            situacao.row({i, 10 + i, pick(situacoes, i)});

        Insert especieTitulo(db_, QStringLiteral("ZEBLO_FIN$ESPECIE_TITULO"),
                             {QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("DESCRICAO")});
        // Runs parallel to the descriptions below, entry by entry. fillCodes() takes 3 for ICMS, 4
        // for ICMS-ST and 5 for freight, so these entries must keep their places.
        const QStringList codigosTitulo = {QStringLiteral("DM"), QStringLiteral("NF"), QStringLiteral("ICM"), QStringLiteral("ST"),
                                           QStringLiteral("FRT"), QStringLiteral("BOL"), QStringLiteral("CH"), QStringLiteral("DP"),
                                           QStringLiteral("REC"), QStringLiteral("ADT"), QStringLiteral("DEV"), QStringLiteral("FDI")};
        const QStringList descricoesTitulo = {QStringLiteral("Duplicata mercantil"), QStringLiteral("Nota fiscal"), QStringLiteral("Guia de ICMS"),
                                              QStringLiteral("ICMS substituição tributária"), QStringLiteral("Conhecimento de frete"),
                                              QStringLiteral("Boleto"), QStringLiteral("Cheque"), QStringLiteral("Duplicata de prestação de serviço"),
                                              QStringLiteral("Recibo"), QStringLiteral("Adiantamento"), QStringLiteral("Devolução"),
                                              QStringLiteral("Fundeinfra")};
        // When the twelve codes are used up a code is made from the number: row 13 gets "E13" and
        // the description "Duplicata mercantil 13".
        for (int i = 1; i <= rows_; ++i)
            especieTitulo.row({i, i <= codigosTitulo.size() ? codigosTitulo.at(i - 1) : QStringLiteral("E%1").arg(i), pick(descricoesTitulo, i)});

        Insert especieCobranca(db_, QStringLiteral("ZEBLO_FIN$ESPECIE_COBRANCA"), {QStringLiteral("ID_ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO")});
        const QStringList cobrancas = {QStringLiteral("Boleto bancário"), QStringLiteral("Carteira"), QStringLiteral("Depósito em conta"),
                                       QStringLiteral("Cheque"), QStringLiteral("Pix"), QStringLiteral("Cartão de crédito"),
                                       QStringLiteral("Cobrança simples"), QStringLiteral("Desconto de duplicatas")};
        for (int i = 1; i <= rows_; ++i)
            especieCobranca.row({i, pick(cobrancas, i)});

        // Commission species: odd ones are credits (C), even ones debits (D).
        Insert comissao(db_, QStringLiteral("ZEBLO_FIN$ESPECIE_COMISSAO"),
                        {QStringLiteral("SEQUENCIAL_ESPECIE_COMISSAO"), QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("NOME"), QStringLiteral("OPERACAO")});
        for (int i = 1; i <= rows_; ++i) {
            const bool credito = i % 2 == 1;
            comissao.row({i, QStringLiteral("%1%2").arg(credito ? u'C' : u'D').arg(i, 2, 10, QLatin1Char('0')),
                          credito ? QStringLiteral("Estorno de comissão por devolução %1").arg(i) : QStringLiteral("Débito de comissão %1").arg(i),
                          credito ? QStringLiteral("C") : QStringLiteral("D")});
        }

        Insert indice(db_, QStringLiteral("ZEBLO_FIN$INDICE"), {QStringLiteral("CODIGO_INDICE"), QStringLiteral("DESCRICAO")});
        const QStringList indices = {QStringLiteral("Real"), QStringLiteral("Dólar comercial"), QStringLiteral("Euro"), QStringLiteral("IGP-M"),
                                     QStringLiteral("CDI"), QStringLiteral("Selic"), QStringLiteral("IPCA"), QStringLiteral("TJLP")};
        for (int i = 1; i <= rows_; ++i)
            indice.row({i, pick(indices, i)});

        // Collection instructions by kind (n % 4): 1 cancellation (sent to the bank, complement
        // C), 2 CT-e collection (complement D, changes the due date), 3 rebate that keeps the
        // commission, 0 rebate that reverses the agent's commission.
        Insert instrucao(db_, QStringLiteral("ZEBLO_FIN$INSTRUCAO_COBRANCA"),
                         {QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"), QStringLiteral("GERA_REMESSA"),
                          QStringLiteral("TIPO_COMPLEMENTO"), QStringLiteral("CAMPO_MODIFICACAO"), QStringLiteral("TIPO_MODIFICACAO"),
                          QStringLiteral("ATUALIZA_TITULO"), QStringLiteral("GERA_ESTORNO_COMISSAO")});
        for (int i = 1; i <= rows_; ++i) {
            // The code is text padded to two digits, so the cancellation instruction in
            // fillCodes() must be given as "01", not 1. Two is only a minimum width: row 100 gets
            // "100".
            const QString code = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            switch (i % 4) {
            case 1: instrucao.row({code, QStringLiteral("Pedido de baixa %1").arg(i), 1, QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("N"), 0, 0}); break;
            case 2: instrucao.row({code, QStringLiteral("Alteração de vencimento %1").arg(i), 1, QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("N"), 1, 0}); break;
            case 3: instrucao.row({code, QStringLiteral("Concessão de abatimento %1").arg(i), 1, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("S"), 1, 0}); break;
            // Reached by the multiples of four. Its last value sets GERA_ESTORNO_COMISSAO, which
            // separates it from case 3.
            default: instrucao.row({code, QStringLiteral("Abatimento com estorno de comissão %1").arg(i), 1, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("S"), 1, 1}); break;
            }
        }

        // Write-off types (n % 3): 1 normal, 2 compensation of returns on receivables, 0 on payables.
        Insert baixa(db_, QStringLiteral("ZEBLO_FIN$TIPO_BAIXA"),
                     {QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO"), QStringLiteral("RECEBER"), QStringLiteral("PAGAR")});
        for (int i = 1; i <= rows_; ++i) {
            // With 8 rows, types 1, 4 and 7 are normal, 2, 5 and 8 compensate receivables, and 3
            // and 6 compensate payables, so the smallest set already holds the three kinds. Type 1
            // is the one fillCodes() uses for cancelled invoices and for returns.
            switch (i % 3) {
            case 1: baixa.row({i, QStringLiteral("Baixa por cancelamento de nota %1").arg(i), QStringLiteral("N"), 1, 1}); break;
            case 2: baixa.row({i, QStringLiteral("Compensação de devolução a receber %1").arg(i), QStringLiteral("CD"), 1, 0}); break;
            default: baixa.row({i, QStringLiteral("Compensação de devolução a pagar %1").arg(i), QStringLiteral("CD"), 0, 1}); break;
            }
        }

        Insert ocorrencia(db_, QStringLiteral("ZEBLO_FIN$OCORRENCIA_PAGAR"),
                          {QStringLiteral("ID_OCORRENCIA_PAGAR"), QStringLiteral("DESCRICAO"), QStringLiteral("CAMPO_MODIFICACAO")});
        for (int i = 1; i <= rows_; ++i)
            ocorrencia.row({i, i % 2 ? QStringLiteral("Abatimento concedido %1").arg(i) : QStringLiteral("Alteração de vencimento %1").arg(i),
                            i % 2 ? QStringLiteral("A") : QStringLiteral("V")});

        const QStringList agentes = {QStringLiteral("Carlos Henrique Souza"), QStringLiteral("Mariana Alves Pereira"),
                                     QStringLiteral("João Batista Ferreira"), QStringLiteral("Ana Paula Rodrigues"),
                                     QStringLiteral("Ricardo Gomes Lima"), QStringLiteral("Fernanda Costa Martins"),
                                     QStringLiteral("Paulo Roberto Dias"), QStringLiteral("Luciana Ribeiro Santos")};
        Insert representante(db_, QStringLiteral("ZEBLO_FIN$REPRESENTANTE"),
                             {QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTASIA"),
                              QStringLiteral("CGC_CPF"), QStringLiteral("ID_ENTIDADE")});
        // Odd agents are firms, even ones self-employed persons (CPF).
        for (int i = 1; i <= rows_; ++i) {
            const bool firm = i % 2 == 1;
            const QString name = firm ? QStringLiteral("%1 Representações Ltda").arg(pick(agentes, i)) : pick(agentes, i);
            // The agent's active state is kept on the entity alone, as the agent table written
            // here has no such column: agents 4 and 8 belong to inactive entities. The kind passed
            // here decides which document writeEntities() computes later.
            const int entity = newEntity(name, pick(agentes, i), !inactive(i), firm ? QStringLiteral("J") : QStringLiteral("F"));
            // The choice between CNPJ and CPF must match the kind given to newEntity() just above,
            // otherwise agent and entity would show different documents.
            representante.row({i, name, pick(agentes, i), firm ? cnpj(entity) : cpf(entity), entity});
        }

        // Sales regions spread over the companies; each agent sells in two of them; the main
        // user sees the odd ones.
        const QStringList regioes = {QStringLiteral("Região Metropolitana"), QStringLiteral("Sudoeste Goiano"), QStringLiteral("Triângulo Mineiro"),
                                     QStringLiteral("Norte"), QStringLiteral("Entorno do DF"), QStringLiteral("Vale do Araguaia"),
                                     QStringLiteral("Sul"), QStringLiteral("Oeste")};
        Insert regiao(db_, QStringLiteral("ZEBLO_FIN$REGIAO_VENDA"), {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NOME")});
        Insert regiaoRep(db_, QStringLiteral("ZEBLO_FIN$REGIAO_REPRESENTANTE"), {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("CODIGO_REPRESENTANTE")});
        Insert regiaoUsu(db_, QStringLiteral("ZEBLO_FIN$REGIAO_USUARIO"), {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("USUARIO")});
        for (int i = 1; i <= rows_; ++i) {
            // company(i) hands the regions out in turn, so with 8 regions and 3 companies, company
            // 1 gets regions 1, 4 and 7.
            regiao.row({i, company(i), pick(regioes, i)});
            regiaoRep.row({i, i});
            // Gives the region a second agent, the next one in the circle. With 8 rows, region 1
            // has agents 1 and 2, and region 8 has agents 8 and 1; agent 1 thus sells in regions 1
            // and 8.
            regiaoRep.row({i, i % rows_ + 1});
            if (i % 2)
                regiaoUsu.row({i, mainUser()});
        }

        Insert contaCorrente(db_, QStringLiteral("ZEBLO_FIN$CONTA_CORRENTE"),
                             {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NUMERO_CONTA"),
                              QStringLiteral("NOME"), QStringLiteral("ATIVA")});
        const QStringList bancos = {QStringLiteral("Banco do Brasil"), QStringLiteral("Caixa Econômica Federal"), QStringLiteral("Bradesco"),
                                    QStringLiteral("Itaú"), QStringLiteral("Sicoob"), QStringLiteral("Santander")};
        // At least four accounts per company, so that an inactive one (the fourth) is always among
        // them. The upper end is 499, which keeps the key c * 1000 + k inside the company's own
        // thousand.
        const int contasPorEmpresa = std::max(4, rows_ / 2);
        for (int c : layout_.companies)
            for (int k = 1; k <= contasPorEmpresa; ++k)
                contaCorrente.row({c * 1000 + k, c, 10000 + k, QStringLiteral("%1 - conta %2").arg(pick(bancos, k)).arg(10000 + k),
                                   inactive(k) ? QStringLiteral("N") : QStringLiteral("S")});

        Insert canal(db_, QStringLiteral("ZEBLO_VEN$CANAL_VENDAS"), {QStringLiteral("ID_CANAL_VENDAS"), QStringLiteral("DESCRICAO")});
        const QStringList canais = {QStringLiteral("Varejo"), QStringLiteral("Atacado"), QStringLiteral("Food service"),
                                    QStringLiteral("Redes de supermercados"), QStringLiteral("Açougues"), QStringLiteral("Exportação")};
        for (int i = 1; i <= rows_; ++i)
            canal.row({i, pick(canais, i)});

        // Customer types: every third has no channel of its own; the others' channel may be
        // overridden per service type.
        const QStringList tipos = {QStringLiteral("Supermercado"), QStringLiteral("Açougue"), QStringLiteral("Restaurante"),
                                   QStringLiteral("Padaria"), QStringLiteral("Distribuidor"), QStringLiteral("Hotel"),
                                   QStringLiteral("Churrascaria"), QStringLiteral("Mercearia")};
        Insert tipoCliente(db_, QStringLiteral("ZEBLO_FIN$TIPO_CLIENTE"),
                           {QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"), QStringLiteral("CODIGO_TIPO_CLIENTE"), QStringLiteral("DESCRICAO"),
                            QStringLiteral("DETALHES"), QStringLiteral("ID_CANAL_VENDAS")});
        Insert tipoCanal(db_, QStringLiteral("ZEBLO_FIN$TIPO_CLIENTE_CANAL"),
                         {QStringLiteral("ID_TIPO_CLIENTE_CANAL"), QStringLiteral("SEQUENCIAL_TIPO_CLIENTE"), QStringLiteral("ID_TIPO_ATENDIMENTO"),
                          QStringLiteral("ID_CANAL_VENDAS")});
        for (int i = 1; i <= rows_; ++i) {
            // The last value is the type's own sales channel, null for types 3, 6 and so on. Type
            // 1 has channel 1, which is also the channel fillCodes() puts in the parameters next
            // to customer type 1.
            tipoCliente.row({i, 10 + i, pick(tipos, i), QStringLiteral("Clientes do tipo %1").arg(pick(tipos, i).toLower()),
                             i % 3 == 0 ? Value() : Value(i)});
            // Both references are shifted and wrapped, so they stay between 1 and rows_ and mostly
            // differ from the type's own channel. With 8 rows, type 1 gets channel 4 under service
            // type 2, and type 8 gets channel 3 under service type 1.
            tipoCanal.row({i, i, i % rows_ + 1, (i + 2) % rows_ + 1});
        }

        const QStringList tamanhos = {QStringLiteral("Pequeno"), QStringLiteral("Médio"), QStringLiteral("Grande"), QStringLiteral("Muito grande")};
        const QStringList metragens = {QStringLiteral("Até 50 m²"), QStringLiteral("De 51 a 150 m²"), QStringLiteral("De 151 a 500 m²"),
                                       QStringLiteral("Acima de 500 m²")};
        const QStringList funcionarios = {QStringLiteral("Até 5 funcionários"), QStringLiteral("De 6 a 20 funcionários"),
                                          QStringLiteral("De 21 a 100 funcionários"), QStringLiteral("Acima de 100 funcionários")};
        const QStringList niveis = {QStringLiteral("Bronze"), QStringLiteral("Prata"), QStringLiteral("Ouro"), QStringLiteral("Diamante")};
        simpleLookup(QStringLiteral("ZEBLO_FIN$CLIENTE_TAMANHO"), QStringLiteral("ID_CLIENTE_TAMANHO"), tamanhos);
        simpleLookup(QStringLiteral("ZEBLO_FIN$CLIENTE_METRAGEM"), QStringLiteral("ID_CLIENTE_METRAGEM"), metragens);
        simpleLookup(QStringLiteral("ZEBLO_FIN$CLIENTE_FUNCIONARIOS"), QStringLiteral("ID_CLIENTE_FUNCIONARIOS"), funcionarios);
        simpleLookup(QStringLiteral("ZEBLO_FIN$CLIENTE_NIVEIS"), QStringLiteral("ID_CLIENTE_NIVEIS"), niveis);

        // Registration types: the main user may assign the odd ones.
        Insert tipoCadastro(db_, QStringLiteral("ZEBLO_FIN$TIPO_CADASTRO"), {QStringLiteral("ID_TIPO_CADASTRO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
        Insert tipoCadastroUsu(db_, QStringLiteral("ZEBLO_FIN$TIPO_CADASTRO_USUARIO"), {QStringLiteral("ID_TIPO_CADASTRO"), QStringLiteral("USUARIO")});
        const QStringList cadastros = {QStringLiteral("Pessoa jurídica"), QStringLiteral("Pessoa física"), QStringLiteral("Produtor rural"),
                                       QStringLiteral("Órgão público"), QStringLiteral("Cooperativa"), QStringLiteral("Exportação")};
        for (int i = 1; i <= rows_; ++i) {
            tipoCadastro.row({i, QStringLiteral("TC%1").arg(i, 2, 10, QLatin1Char('0')), pick(cadastros, i)});
            // fillCodes() stores registration type 1, which is odd and therefore granted to the
            // main user.
            if (i % 2)
                tipoCadastroUsu.row({i, mainUser()});
        }

        Insert cliente(db_, QStringLiteral("ZEBLO_FIN$CLIENTE"),
                       {QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTAZIA"), QStringLiteral("CGC"),
                        QStringLiteral("ID_ENTIDADE"), QStringLiteral("ATIVO_SAFE_TRACE")});
        const QStringList clientes = {QStringLiteral("Supermercado Bom Preço"), QStringLiteral("Açougue Boi de Ouro"), QStringLiteral("Churrascaria Fogo de Chão"),
                                      QStringLiteral("Restaurante Sabor Goiano"), QStringLiteral("Mercado Central"), QStringLiteral("Padaria Pão Quente"),
                                      QStringLiteral("Hotel Serra Azul"), QStringLiteral("Casa de Carnes Picanha Nobre")};
        for (int i = 1; i <= rows_; ++i) {
            const QString name = QStringLiteral("%1 Ltda").arg(pick(clientes, i));
            // The agents were created first, so customer i has entity rows_ + i: with 8 rows,
            // customer 1 has entity 9. The document in the customer row is computed from that
            // entity number, not from the customer code.
            const int entity = newEntity(name, pick(clientes, i), !inactive(i));
            // The last value marks the customers that take part in Safe Trace: 3 and 6 when there
            // are 8 rows.
            cliente.row({i, name, pick(clientes, i), cnpj(entity), entity, i % 3 == 0 ? 1 : 0});
        }
    }

    // Fills a table made of a key and a description. It writes rows_ rows however short the name
    // list is, so four sizes and 8 rows end with "Pequeno 5" to "Muito grande 8". Keys start at 1,
    // and the fixed codes in fillCodes() count on that.
    void simpleLookup(const QString& table, const QString& key, const QStringList& names)
    {
        Insert ins(db_, table, {key, QStringLiteral("DESCRICAO")});
        for (int i = 1; i <= rows_; ++i)
            ins.row({i, pick(names, i)});
    }

    // ---- ZEBLO_MAT ---------------------------------------------------------------------
    void mat()
    {
        Insert almox(db_, QStringLiteral("ZEBLO_MAT$ALMOXARIFADO"),
                     {QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NOME"), QStringLiteral("ATIVO")});
        const QStringList almoxarifados = {QStringLiteral("Câmara de resfriados"), QStringLiteral("Câmara de congelados"),
                                           QStringLiteral("Expedição"), QStringLiteral("Devoluções"), QStringLiteral("Embalagens"),
                                           QStringLiteral("Miúdos"), QStringLiteral("Produto acabado"), QStringLiteral("Almoxarifado geral")};
        // Above company 999 the codes fit in behind those of another company. With 99 rows,
        // company 5 uses 5001 to 5099, and company 1005 starts at 5 * 1000 + 1 * 99 + 1 = 5100.
        // Take the codes from codigoAlmoxarifado() instead of writing c * 1000 + k, which would go
        // beyond six digits there.
        for (int c : layout_.companies)
            for (int k = 1; k <= rows_; ++k)
                almox.row({codigoAlmoxarifado(c, k, rows_), c, QStringLiteral("%1 - %2").arg(pick(almoxarifados, k), pick(kCities, c)), inactive(k) ? 0 : 1});

        Insert familia(db_, QStringLiteral("ZEBLO_MAT$FAMILIA"), {QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("NOME"), QStringLiteral("CODIGO_ALMOXARIFADO")});
        Insert grupo(db_, QStringLiteral("ZEBLO_MAT$GRUPO"),
                     {QStringLiteral("CODIGO_FAMILIA"), QStringLiteral("CODIGO_GRUPO"), QStringLiteral("NOME"), QStringLiteral("BAIXA_ESTOQUE_IMPORTACAO_NOTA")});
        const QStringList familias = {QStringLiteral("Bovinos"), QStringLiteral("Suínos"), QStringLiteral("Aves"), QStringLiteral("Embutidos")};
        const QStringList grupos = {QStringLiteral("Cortes resfriados"), QStringLiteral("Cortes congelados"), QStringLiteral("Miúdos")};
        // A third of the rows, but at least two families, so that both patterns of the group flag
        // below occur.
        const int nFamilias = std::max(2, rows_ / 3);
        for (int f = 1; f <= nFamilias; ++f) {
            // Points at warehouses of company 1, whose codes are plainly 1000 + n: family 1 uses
            // 1001 and family 2 uses 1002.
            familia.row({f, pick(familias, f), 1000 + (f - 1) % rows_ + 1});
            // Group numbers restart in each family, so a group is identified by family and group
            // together. The flag alternates over both: family 1 gets 0, 1, 0 and family 2 gets 1,
            // 0, 1.
            for (int g = 1; g <= 3; ++g)
                grupo.row({f, g, QStringLiteral("%1 - %2").arg(pick(familias, f), grupos.at(g - 1)), (f + g) % 2});
        }

        // Incoming-invoice categories: every third needs a user permission, which the main user
        // holds for every sixth.
        Insert categoria(db_, QStringLiteral("ZEBLO_MAT$CATEGORIA_NOTA_ENTRADA"),
                         {QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVA"),
                          QStringLiteral("UTILIZA_PERMISSAO_USUARIO")});
        Insert categoriaUsu(db_, QStringLiteral("ZEBLO_MAT$CATEGORIA_ENTRADA_USUARIO"), {QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), QStringLiteral("USUARIO")});
        const QStringList categorias = {QStringLiteral("Compra de matéria-prima"), QStringLiteral("Transferência entre filiais"),
                                        QStringLiteral("Conhecimento de transporte (CT-e)"), QStringLiteral("Devolução de venda"),
                                        QStringLiteral("CT-e complementar"), QStringLiteral("Compra de embalagens"),
                                        QStringLiteral("Frete sobre compras"), QStringLiteral("Bonificação recebida")};
        for (int i = 1; i <= rows_; ++i) {
            categoria.row({i, pick(categorias, i), inactive(i) ? 0 : 1, i % 3 == 0 ? 1 : 0});
            // A multiple of six is also a multiple of three, so grants go only to categories that
            // ask for one. With 8 rows, categories 3 and 6 need the permission and the main user
            // holds it for 6.
            if (i % 6 == 0)
                categoriaUsu.row({i, mainUser()});
        }

        // Suppliers: every fifth is inactive in the supplier register, every fourth has an
        // inactive entity.
        Insert fornecedor(db_, QStringLiteral("ZEBLO_MAT$FORNECEDOR"),
                          {QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("ID_ENTIDADE"), QStringLiteral("SITUACAO"),
                           QStringLiteral("UF")});
        const QStringList fornecedores = {QStringLiteral("Transportadora Rodocerrado"), QStringLiteral("Secretaria da Fazenda"),
                                          QStringLiteral("Embalagens Plastivale"), QStringLiteral("Pecuária Boa Vista"),
                                          QStringLiteral("Frete Rápido Logística"), QStringLiteral("Sal Mineral Nutriboi"),
                                          QStringLiteral("Posto Rodovia BR-060"), QStringLiteral("Fundo Estadual de Infraestrutura")};
        for (int i = 1; i <= rows_; ++i) {
            const QString name = QStringLiteral("%1 Ltda").arg(pick(fornecedores, i));
            // The entity carries an active state of its own, set apart from the supplier's
            // situation in the next line. With 8 rows, supplier 5 is inactive in the register
            // while suppliers 4 and 8 have an inactive entity; with 20 rows, supplier 20 is both.
            const int entity = newEntity(name, pick(fornecedores, i), !inactive(i));
            fornecedor.row({i, name, entity, i % 5 == 0 ? QStringLiteral("I") : QStringLiteral("A"), kSupplierStates.at((i - 1) % kSupplierStates.size())});
        }

        Insert natureza(db_, QStringLiteral("ZEBLO_MAT$NATUREZA_OPERACAO"),
                        {QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("NOME"), QStringLiteral("OPERACAO"), QStringLiteral("TIPO_NATUREZA")});
        struct Cfop {
            int code;
            const char* name;
        };
        // fillCodes() refers to 1352, 2352, 5352 and 6352 by code, and only the first rows_
        // entries are stored. These four must therefore stay within the first eight places.
        static const Cfop cfops[] = {
            {1352, "Aquisição de serviço de transporte por estabelecimento industrial"},
            {2352, "Aquisição de serviço de transporte por estabelecimento industrial - fora do estado"},
            {5352, "Prestação de serviço de transporte a estabelecimento industrial"},
            {6352, "Prestação de serviço de transporte a estabelecimento industrial - fora do estado"},
            {1353, "Aquisição de serviço de transporte por estabelecimento comercial"},
            {2353, "Aquisição de serviço de transporte por estabelecimento comercial - fora do estado"},
            {5353, "Prestação de serviço de transporte a estabelecimento comercial"},
            {6353, "Prestação de serviço de transporte a estabelecimento comercial - fora do estado"},
            {5102, "Venda de mercadoria adquirida de terceiros"},
            {6102, "Venda de mercadoria adquirida de terceiros - fora do estado"},
            {1102, "Compra para comercialização"},
            {5949, "Outra saída de mercadoria não especificada"},
        };
        for (int i = 1; i <= rows_; ++i) {
            // Rows past the twelve listed codes get made-up ones from 7013 upwards, which cannot
            // collide with the list because its codes start with 1, 2, 5 or 6.
            const int code = i <= int(std::size(cfops)) ? cfops[i - 1].code : 7000 + i;
            const QString name = i <= int(std::size(cfops)) ? QString::fromUtf8(cfops[i - 1].name) : QStringLiteral("Outra saída para o exterior %1").arg(i);
            // The first digit of a CFOP tells the direction: 1 to 3 are incoming and 5 to 7
            // outgoing. 1352 becomes "E", while 5352 and the generated 7013 become "S".
            const bool saida = QString::number(code).front() >= u'5';
            natureza.row({code, name, saida ? QStringLiteral("S") : QStringLiteral("E"), saida ? QStringLiteral("S") : QStringLiteral("E")});
        }

        // Stock species: the odd ones do not touch the average cost.
        Insert especie(db_, QStringLiteral("ZEBLO_MAT$ESPECIE"),
                       {QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("DESCRICAO"), QStringLiteral("INCIDE_VALOR_CUSTO"), QStringLiteral("SOBREPOR_VALOR_CUSTO")});
        // At least four species, because the patterns below repeat every four: an even number that
        // overrides the cost (2), an even one that does not (4), and the odd ones without cost
        // effect.
        const int nEspecies = std::max(4, rows_ / 2);
        for (int i = 1; i <= nEspecies; ++i)
            especie.row({i, i % 2 ? QStringLiteral("Movimentação sem custo %1").arg(i) : QStringLiteral("Movimentação com custo %1").arg(i), i % 2 ? 0 : 1,
                         i % 4 == 2 ? 1 : 0});

        // Movement types: odd ones are entries (E), even ones exits (S); the species cycle so
        // that entries both with and without cost effect exist.
        Insert movimento(db_, QStringLiteral("ZEBLO_MAT$TIPO_MOVIMENTACAO"),
                         {QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), QStringLiteral("DESCRICAO"), QStringLiteral("OPERACAO"), QStringLiteral("CODIGO_ESPECIE")});
        const QStringList entradas = {QStringLiteral("Estorno de cancelamento de nota"), QStringLiteral("Entrada em armazém de terceiros"),
                                      QStringLiteral("Devolução de armazenagem"), QStringLiteral("Entrada por compra")};
        const QStringList saidas = {QStringLiteral("Saída por importação de nota"), QStringLiteral("Saída para armazenagem"),
                                    QStringLiteral("Saída por venda"), QStringLiteral("Saída por perda")};
        // Dividing by two before the cycle gives an entry and the exit after it the same species.
        // With 8 rows the species run 1, 1, 2, 2, 3, 3, 4, 4, so entries 1 and 5 have no cost
        // effect while 3 and 7 have one. Cycling on i itself with four species would pair the odd
        // entries with odd species only.
        for (int i = 1; i <= rows_; ++i) {
            const bool entrada = i % 2 == 1;
            // Entries and exits have their own name lists, so the row number is halved: rows 1, 3,
            // 5 take entry names 1, 2, 3, and rows 2, 4, 6 take exit names 1, 2, 3.
            movimento.row({i, entrada ? pick(entradas, (i + 1) / 2) : pick(saidas, i / 2), entrada ? QStringLiteral("E") : QStringLiteral("S"),
                           ((i - 1) / 2) % nEspecies + 1});
        }

        Insert api(db_, QStringLiteral("ZEBLO_MAT$INTEGRACAO_API"), {QStringLiteral("ID_INTEGRACAO_API"), QStringLiteral("NOME"), QStringLiteral("URL")});
        const QStringList apis = {QStringLiteral("Zenvia SMS"), QStringLiteral("Encurtador de links"), QStringLiteral("Pathfind - cargas"),
                                  QStringLiteral("Trafegus - viagens"), QStringLiteral("Ravex 2.0"), QStringLiteral("Multi CT-e"),
                                  QStringLiteral("Safe Trace"), QStringLiteral("JCOM pedidos")};
        for (int i = 1; i <= rows_; ++i)
            api.row({i, pick(apis, i), QStringLiteral("https://api%1.integracao.zeblo.com.br/v1").arg(i)});

        Insert camara(db_, QStringLiteral("ZEBLO_MAT$CAMARA"),
                      {QStringLiteral("ID_CAMARA"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ATIVO")});
        // Chamber numbers run over the companies in turn, and ven() later points odd receiving
        // destinations at the chamber with the same number.
        for (int i = 1; i <= rows_; ++i)
            camara.row({i, QStringLiteral("Câmara fria %1").arg(i, 2, 10, QLatin1Char('0')), company(i), inactive(i) ? 0 : 1});
    }

    // ---- ZEBLO_FRO ---------------------------------------------------------------------
    void fro()
    {
        Insert categoria(db_, QStringLiteral("ZEBLO_FRO$CATEGORIA_VIAGEM"), {QStringLiteral("ID_CATEGORIA_VIAGEM"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")});
        const QStringList categorias = {QStringLiteral("Entrega urbana"), QStringLiteral("Entrega regional"), QStringLiteral("Transferência"),
                                        QStringLiteral("Coleta de gado"), QStringLiteral("Viagem interestadual")};
        for (int i = 1; i <= rows_; ++i)
            categoria.row({i, 10 + i, pick(categorias, i)});

        // Expense types: odd ones are credits (C), even ones debits (D).
        Insert despesa(db_, QStringLiteral("ZEBLO_FRO$TIPO_DESPESA"),
                       {QStringLiteral("SEQUENCIAL_TIPO_DESPESA"), QStringLiteral("CODIGO_DESPESA"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO_DESPESA")});
        const QStringList creditos = {QStringLiteral("Pedágio"), QStringLiteral("Descarga"), QStringLiteral("Taxa de entrega"), QStringLiteral("Monitoramento")};
        const QStringList debitos = {QStringLiteral("Combustível"), QStringLiteral("Manutenção"), QStringLiteral("Multa"), QStringLiteral("Diária de motorista")};
        for (int i = 1; i <= rows_; ++i) {
            // Type 1, the one fillCodes() stores, is a credit. The halving in the next line walks
            // through both name lists in step, as rows 1 and 2 take the first credit and the first
            // debit name.
            const bool credito = i % 2 == 1;
            despesa.row({i, 100 + i, credito ? pick(creditos, (i + 1) / 2) : pick(debitos, i / 2), credito ? QStringLiteral("C") : QStringLiteral("D")});
        }
    }

    // ---- ZEBLO_PCP ---------------------------------------------------------------------
    void pcp()
    {
        Insert setor(db_, QStringLiteral("ZEBLO_PCP$SETOR_INDUSTRIA"),
                     {QStringLiteral("ID_SETOR_INDUSTRIA"), QStringLiteral("CODIGO_SETOR"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO")});
        const QStringList setores = {QStringLiteral("Garantia da Qualidade"), QStringLiteral("Expedição"), QStringLiteral("Recepção"),
                                     QStringLiteral("Desossa"), QStringLiteral("Abate"), QStringLiteral("Câmaras frias")};
        for (int i = 1; i <= rows_; ++i)
            setor.row({i, 10 + i, pick(setores, i), inactive(i) ? 0 : 1});

        // Blocking reasons: every third is a release reason (TIPO L), not a blocking one.
        Insert motivo(db_, QStringLiteral("ZEBLO_PCP$MOTIVO_BLOQUEIO"),
                      {QStringLiteral("ID_MOTIVO_BLOQUEIO"), QStringLiteral("CODIGO_MOTIVO_BLOQUEIO"), QStringLiteral("DESCRICAO"), QStringLiteral("TIPO"),
                       QStringLiteral("ATIVO")});
        // The third name is the release reason and meets the first row marked "L", row 3. Moving
        // the names would put it on a blocking row.
        const QStringList motivos = {QStringLiteral("Devolução para análise"), QStringLiteral("Temperatura fora do padrão"),
                                     QStringLiteral("Liberado pela qualidade"), QStringLiteral("Embalagem danificada"),
                                     QStringLiteral("Validade vencida")};
        for (int i = 1; i <= rows_; ++i)
            motivo.row({i, 20 + i, pick(motivos, i), i % 3 == 0 ? QStringLiteral("L") : QStringLiteral("B"), inactive(i) ? 0 : 1});

        // Sales orders are written here, before the pallets that refer to them, although the table
        // belongs to the ZEBLO_VEN group.
        Insert ordem(db_, QStringLiteral("ZEBLO_VEN$ORDEM_VENDA"), {QStringLiteral("ID_ORDEM_VENDA"), QStringLiteral("DESCRICAO")});
        for (int i = 1; i <= rows_; ++i)
            ordem.row({i, QStringLiteral("Ordem de venda %1 - carga %2").arg(i).arg(pick(kCities, i))});

        Insert pallet(db_, QStringLiteral("ZEBLO_PCP$PALLET"),
                      {QStringLiteral("ID_PALLET"), QStringLiteral("TIPO"), QStringLiteral("SITUACAO"), QStringLiteral("ID_ORDEM_VENDA")});
        Insert lote(db_, QStringLiteral("ZEBLO_PCP$LOTE_ENTRADA"), {QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("ID_PALLET")});
        // Read at i % 3, so the first pallet gets "C", the second "E" and the third "I".
        const QString situacoes = QStringLiteral("ICE");
        int idLote = 0;
        for (int i = 1; i <= rows_; ++i) {
            // Odd pallets belong to the sales order with the same number, even ones to none. Type
            // "M" falls on every third pallet, so with 8 rows pallet 3 is "M" with an order and
            // pallet 6 is "M" without one.
            pallet.row({i, i % 3 == 0 ? QStringLiteral("M") : QStringLiteral("N"), QString(situacoes.at(i % 3)), i % 2 ? Value(i) : Value()});
            // Gives pallets 0 to 4 lots. Pallets 1 to 8 get 1, 2, 3, 4, 0, 1, 2 and 3 lots, 16 in
            // total, so pallet 5 is the first empty one. The lot numbers run on over the pallets.
            for (int k = 0; k < i % 5; ++k)
                lote.row({++idLote, i});
        }

        Insert balanca(db_, QStringLiteral("ZEBLO_PCP$PARAMETRO_BALANCA"),
                       {QStringLiteral("ID_PARAMETRO_BALANCA"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ESTACAO"), QStringLiteral("NOME_ALIAS"),
                        QStringLiteral("PERMITE_ENDERECAR_CAMARA")});
        const QStringList estacoes = {QStringLiteral("Balança expedição"), QStringLiteral("Balança recepção"), QStringLiteral("Balança tendal"),
                                      QStringLiteral("Leitor caixaria")};
        // Never fewer than three scales per company. filhosParametros() refers to scales 1 and 2
        // of a company by computing their keys c * 1000 + 1 and c * 1000 + 2.
        const int porEmpresa = std::max(3, rows_ / 3);
        for (int c : layout_.companies)
            for (int k = 1; k <= porEmpresa; ++k)
                balanca.row({c * 1000 + k, c, QStringLiteral("EMP%1-EST%2").arg(c, 2, 10, QLatin1Char('0')).arg(k, 2, 10, QLatin1Char('0')),
                             QStringLiteral("%1 %2").arg(pick(estacoes, k)).arg(k), k % 2});
    }

    // ---- ZEBLO_RH ----------------------------------------------------------------------
    void rh()
    {
        Insert funcionario(db_, QStringLiteral("ZEBLO_RH$FUNCIONARIO"),
                           {QStringLiteral("CODIGO_FUNCIONARIO"), QStringLiteral("NOME"), QStringLiteral("USERNAME"), QStringLiteral("CODIGO_EMPRESA"),
                            QStringLiteral("VISUALIZAR_REGIOES")});
        const QStringList nomes = {QStringLiteral("Roberto Carlos Mendes"), QStringLiteral("Juliana Prado Nogueira"), QStringLiteral("Marcos Vinícius Teixeira"),
                                   QStringLiteral("Patrícia Lopes Cardoso"), QStringLiteral("Eduardo Araújo Barros"), QStringLiteral("Camila Freitas Moura"),
                                   QStringLiteral("Sérgio Luiz Castro"), QStringLiteral("Beatriz Campos Rocha")};
        // The loop below treats users by position: index 0 sees granted regions only, index 2
        // works for company 2 and index 4 for company(4). With three companies that last call
        // wraps to company 1; from five companies on it is the second head.
        const QStringList users = demoUsers();
        // Counts on through both loops, so the six users are employees 1 to 6 and the first one
        // without a user name is employee 7.
        int id = 0;
        // The main user sees only the regions granted to him; the others see every region.
        // Most users work for the first company, the others for a branch and another head.
        for (int i = 0; i < users.size(); ++i)
            funcionario.row({++id, pick(nomes, i + 1), users.at(i), i == 2 ? company(2) : i == 4 ? company(4) : company(1), i == 0 ? 0 : 1});
        // Employees without a database user.
        for (int i = 1; i <= rows_; ++i)
            funcionario.row({++id, QStringLiteral("%1 (operador %2)").arg(pick(nomes, i)).arg(i), Value(), company(i), 0});
    }

    // ---- ZEBLO_VEN lookups -------------------------------------------------------------
    void ven()
    {
        // Carriers: odd ones issue CT-e; every fourth has an inactive entity; the last one
        // points at an entity that no longer exists.
        Insert transportadora(db_, QStringLiteral("ZEBLO_VEN$TRANSPORTADORA"),
                              {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("ID_ENTIDADE"),
                               QStringLiteral("GERAR_CONHECIMENTO_TRANSPORTE")});
        const QStringList transportadoras = {QStringLiteral("Transportes Cerrado Frio"), QStringLiteral("Rodofrigo Logística"),
                                             QStringLiteral("Expresso Araguaia"), QStringLiteral("TransCarnes Brasil"),
                                             QStringLiteral("Frota Própria Zeblo"), QStringLiteral("Rápido Planalto")};
        for (int i = 1; i <= rows_; ++i) {
            const QString name = QStringLiteral("%1 Ltda").arg(pick(transportadoras, i));
            // The entity is created for the last carrier too, even though that carrier is pointed
            // elsewhere right after. Its row is still stored and simply has no carrier referring
            // to it.
            int entity = newEntity(name, pick(transportadoras, i), !inactive(i));
            if (i == rows_)
                entity = demoUnknownCode;
            // Holds the entity as stored in the carrier row, so its last element is
            // demoUnknownCode. Carrier n sits at index n - 1; fillCodes() reads index 0, the first
            // carrier, which issues CT-e.
            carrierEntities_.push_back(entity);
            transportadora.row({i, name, entity, i % 2});
        }
        // This is the earliest possible place: the carriers above are the last to call
        // newEntity(). A new table with entities has to be filled before this line.
        writeEntities();

        // Order categories: operations cycle V (sale), R (transfer), T (exchange), B (bonus);
        // every third is deactivated, so inactive sale and transfer categories exist.
        Insert categoria(db_, QStringLiteral("ZEBLO_VEN$CATEGORIA_PEDIDO"),
                         {QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"), QStringLiteral("OPERACAO"), QStringLiteral("ATIVA")});
        // Runs parallel to the names below: the letter and the name at the same index describe the
        // same operation.
        const QString operacoes = QStringLiteral("VRTB");
        const QStringList nomesOperacao = {QStringLiteral("Venda"), QStringLiteral("Transferência"), QStringLiteral("Troca"), QStringLiteral("Bonificação")};
        for (int i = 1; i <= rows_; ++i) {
            // A cycle of four against a deactivation on every third row makes the two patterns
            // drift. Category 2 is an active transfer, the one fillCodes() stores; transfer 6 is
            // inactive, and the first inactive sale is category 9, which needs at least nine rows.
            const int op = (i - 1) % 4;
            categoria.row({i, QStringLiteral("%1 %2").arg(nomesOperacao.at(op)).arg(i), QString(operacoes.at(op)), i % 3 == 0 ? 0 : 1});
        }

        // Price tables per company, numbered company * 100 + n; the hidden company repeats the
        // first company's number 101 (a clash only when tables are not filtered by company).
        Insert tabela(db_, QStringLiteral("ZEBLO_VEN$TABELA_PRECO"),
                      {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NUMERO_TABELA"),
                       QStringLiteral("CODIGO_TABELA_PRECO"), QStringLiteral("DESCRICAO")});
        const QStringList tabelas = {QStringLiteral("Tabela varejo"), QStringLiteral("Tabela atacado"), QStringLiteral("Tabela redes"),
                                     QStringLiteral("Tabela food service")};
        // At least two tables per company. fillCodes() uses the first, by its key c * 1000 + 1.
        const int porEmpresa = std::max(2, rows_ / 4);
        for (int c : layout_.companies)
            for (int k = 1; k <= porEmpresa; ++k) {
                // Only the first table of the hidden company takes the borrowed number. With seven
                // companies, company 7 has the numbers 101 and 702, while the keys stay 7001 and
                // 7002 and do not clash with 1001.
                const int numero = c == layout_.hiddenCompany && k == 1 ? 101 : c * 100 + k;
                tabela.row({c * 1000 + k, c, numero, numero, QStringLiteral("%1 - %2").arg(pick(tabelas, k), pick(kCities, c))});
            }

        Insert condicao(db_, QStringLiteral("ZEBLO_VEN$CONDICAO_PAGAMENTO"),
                        {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO")});
        const QStringList condicoes = {QStringLiteral("À vista"), QStringLiteral("7 dias"), QStringLiteral("14 dias"), QStringLiteral("21 dias"),
                                       QStringLiteral("28 dias"), QStringLiteral("30/60 dias"), QStringLiteral("30/60/90 dias"), QStringLiteral("Antecipado")};
        for (int i = 1; i <= rows_; ++i)
            condicao.row({i, 10 + i, pick(condicoes, i)});

        // Discounts by condition: one row per customer, except that the fourth company (when
        // there is one) lists a customer twice.
        Insert desconto(db_, QStringLiteral("ZEBLO_VEN$CONDICAO_DESCONTO"),
                        {QStringLiteral("ID_CONDICAO_DESCONTO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_CLIENTE"),
                         QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("PERCENTUAL_DESCONTO")});
        int idDesconto = 0;
        for (int c : layout_.companies) {
            // Customers 1 to 3 get payment conditions 1 to 3 with 1.5, 3.0 and 4.5 percent.
            for (int k = 1; k <= 3; ++k)
                desconto.row({++idDesconto, c, k, k, 1.5 * k});
            // Customer 1 already has condition 1 in this company, so the extra row gives that
            // customer a second discount, 2.25 percent on condition 4. The row exists only from
            // four companies up.
            if (c == 4)
                desconto.row({++idDesconto, c, 1, 4, 2.25});
        }

        Insert layout(db_, QStringLiteral("ZEBLO_VEN$LAYOUT_EXP"),
                      {QStringLiteral("ID_LAYOUT_EXP"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO"), QStringLiteral("NOVO_LAYOUT")});
        // The first three layouts are used by position in fillCodes(): 1 for the testeira label, 2
        // for the tendal label and 3 for the customer label of the dispatch. The three are active.
        const QStringList layouts = {QStringLiteral("Etiqueta testeira 100x50"), QStringLiteral("Etiqueta tendal"), QStringLiteral("Etiqueta cliente caixaria"),
                                     QStringLiteral("Etiqueta carne com osso"), QStringLiteral("Etiqueta carrinho"), QStringLiteral("Etiqueta veículo"),
                                     QStringLiteral("Etiqueta lote recepção"), QStringLiteral("Etiqueta cliente 2ª via")};
        for (int i = 1; i <= rows_; ++i)
            layout.row({i, pick(layouts, i), inactive(i) ? 0 : 1, i % 2});

        Insert linha(db_, QStringLiteral("ZEBLO_VEN$LINHA"), {QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("CODIGO_LINHA"), QStringLiteral("DESCRICAO")});
        const QStringList linhas = {QStringLiteral("Bovinos resfriados"), QStringLiteral("Bovinos congelados"), QStringLiteral("Suínos"),
                                    QStringLiteral("Aves"), QStringLiteral("Embutidos"), QStringLiteral("Miúdos"), QStringLiteral("Temperados"),
                                    QStringLiteral("Carne com osso")};
        for (int i = 1; i <= rows_; ++i)
            linha.row({i, 10 + i, pick(linhas, i)});

        // Products: odd ones are of classification CCO; every fifth is inactive; every fourth
        // already takes the invoice's volume.
        Insert produto(db_, QStringLiteral("ZEBLO_VEN$PRODUTO"),
                       {QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_LINHA"),
                        QStringLiteral("TIPO_CLASSIFICACAO"), QStringLiteral("ATIVO"), QStringLiteral("ASSUME_VOLUME_NOTA")});
        const QStringList produtos = {QStringLiteral("Picanha bovina resfriada kg"), QStringLiteral("Contrafilé bovino resfriado kg"),
                                      QStringLiteral("Costela bovina com osso kg"), QStringLiteral("Alcatra bovina congelada kg"),
                                      QStringLiteral("Lombo suíno resfriado kg"), QStringLiteral("Linguiça toscana kg"),
                                      QStringLiteral("Coxa e sobrecoxa de frango kg"), QStringLiteral("Fígado bovino congelado kg"),
                                      QStringLiteral("Traseiro bovino com osso (tendal)"), QStringLiteral("Dianteiro bovino com osso (tendal)")};
        for (int i = 1; i <= 2 * rows_; ++i)
            produto.row({i, 1000 + i, pick(produtos, i), (i - 1) % rows_ + 1, i % 2 ? QStringLiteral("CCO") : QStringLiteral("PAC"),
                         i % 5 == 0 ? QStringLiteral("I") : QStringLiteral("D"), inactive(i) ? 1 : 0});

        // Receiving destinations: odd ones are in a cold chamber.
        Insert destino(db_, QStringLiteral("ZEBLO_VEN$DESTINO_RECEPCAO_PRODUTO"),
                       {QStringLiteral("ID_DESTINO_RECEPCAO_PRODUTO"), QStringLiteral("CODIGO_DESTINO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_CAMARA"),
                        QStringLiteral("ATIVO")});
        const QStringList destinos = {QStringLiteral("Retorno ao estoque de expedição"), QStringLiteral("Câmara de devoluções"),
                                      QStringLiteral("Área de inspeção"), QStringLiteral("Câmara de congelados")};
        // Odd destinations point at the chamber with their own number, written by mat() for the
        // same range 1 to rows_; even ones have none.
        for (int i = 1; i <= rows_; ++i)
            destino.row({i, 50 + i, pick(destinos, i), i % 2 ? Value(i) : Value(), inactive(i) ? 0 : 1});

        // Service types and their items; the last service type has no items.
        Insert atendimento(db_, QStringLiteral("ZEBLO_VEN$TIPO_ATENDIMENTO"), {QStringLiteral("ID_TIPO_ATENDIMENTO"), QStringLiteral("DESCRICAO")});
        Insert item(db_, QStringLiteral("ZEBLO_VEN$TIPO_ATENDIMENTO_ITEM"),
                    {QStringLiteral("ID_TIPO_ATENDIMENTO_ITEM"), QStringLiteral("ID_TIPO_ATENDIMENTO"), QStringLiteral("ID_CLIENTE_METRAGEM"),
                     QStringLiteral("ID_CLIENTE_FUNCIONARIOS"), QStringLiteral("ID_CLIENTE_NIVEIS"), QStringLiteral("BANDEJADO")});
        const QStringList atendimentos = {QStringLiteral("Venda externa"), QStringLiteral("Televendas"), QStringLiteral("Pedido web"),
                                          QStringLiteral("Balcão"), QStringLiteral("Key account")};
        for (int i = 1; i <= rows_; ++i) {
            atendimento.row({i, pick(atendimentos, i)});
            // Skips the last service type. Item 1 holds area 1, staff 1, level 2 and BANDEJADO 1,
            // and fillCodes() stores the same combination together with service type 1, so change
            // both together. Levels cycle 2, 3, 4, 1, and every fifth item leaves the area open.
            if (i < rows_)
                item.row({i, i, i % 5 == 0 ? Value() : Value(i), i, (i % 4) + 1, i % 3});
        }

        const QStringList publicos = {QStringLiteral("Classe A"), QStringLiteral("Classe B"), QStringLiteral("Classe C"), QStringLiteral("Institucional")};
        simpleLookup(QStringLiteral("ZEBLO_VEN$PUBLICO_VENDAS"), QStringLiteral("ID_PUBLICO_VENDAS"), publicos);
    }

    // ---- ZEBLO_VEN.PARAMETROS ------------------------------------------------------------
    struct ColumnType {
        // The column name exactly as the schema declares it; it is also the key under which row
        // values are looked up.
        QString name;
        // The declared type as written in the schema, such as NUMBER(1). SQLite keeps this text
        // unchanged, which lets newRowDefaults() recognise the flag columns.
        QString type;
    };

    std::vector<ColumnType> tableColumns(const QString& table)
    {
        std::vector<ColumnType> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            fail(db_, table);
        // In the result, column 0 is the position, column 1 the name and column 2 the declared
        // type. The texts are copied at once, because SQLite may discard them at the next step.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))),
                           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)))});
        sqlite3_finalize(stmt);
        return out;
    }

    // The values a new row starts with in the editor: flags off, then the defaults that differ.
    QHash<QString, Value> newRowDefaults(const std::vector<ColumnType>& columns)
    {
        // Built in two passes: columns declared NUMBER(1) get 0, then the list below overwrites or
        // adds its values. A column in neither pass has no entry and ends up NULL unless
        // fillCodes() sets it.
        QHash<QString, Value> row;
        for (const ColumnType& c : columns)
            if (c.type == u"NUMBER(1)")
                row.insert(c.name, 0);
        // Hours are fractions of a day, so 0.25 means 06:00. Text and number are kept apart on
        // purpose of the binding: "0" is stored as text and 0 as an integer.
        const std::pair<const char*, Value> defaults[] = {
            {"DISTRIBUICAO_MARCHANT", "D"}, {"DEVOLUCAO_MERCADORIA", "P"}, {"ESPECIE_NOTA_FRETE", "CTRC"}, {"SERIE_NOTA_FRETE", "U"},
            {"TIPO_BALANCA_EXPEDICAO", "T"}, {"FECHAMENTO_EXPEDICAO", "E"}, {"EXIBE_OPCAO_NAO_ACEITA_ENCERRA", 1}, {"ESPECIE", "NF"},
            {"ESPECIE_MATERIA_PRIMA", "NF"}, {"SERIE_MATERIA_PRIMA", "1"}, {"ESPECIE_DEVOLUCAO_ENTRADA", "NF"}, {"SERIE_DEVOLUCAO_ENTRADA", "1"},
            {"ESPECIE_DEVOLUCAO_SAIDA", "NF"}, {"SERIE_DEVOLUCAO_SAIDA", "1"}, {"ESPECIE_DEV_MATERIA_PRIMA", "NF"}, {"SERIE_DEV_MATERIA_PRIMA", "1"},
            {"SERIE", "1"}, {"SOLICITA_PLACA_EXPEDICAO", 1}, {"TIPO_EXPEDICAO", "L"}, {"CREDITA_ICMS_FRETE", 1}, {"PESO_MINIMO_EXPEDICAO", 60},
            {"PESO_MAXIMO_EXPEDICAO", 40}, {"PESO_LIMITE_EXPEDICAO", 100}, {"TARA_RECEPCAO", "B"}, {"SCANNER_RECEPCAO", 1},
            {"SOLICITA_PLACA_RECEPCAO", 1}, {"VALIDAR_GRUPO_ICMS_PEDIDO", 1}, {"TABELA_PRECO_DESCENTRALIZADA", 1}, {"FILTRO_DIGITACAO_PEDIDO", "R"},
            {"FILTRO_CATEGORIA_PEDIDO", 2}, {"VALIDAR_PRODUCAO_EXPEDICAO", 1}, {"INCLUIR_FRETES", 1}, {"ARREDONDA_PESO_GANCHEIRA", 1},
            {"IDENTIFICACAO_AMBIENTE_NFE", 1}, {"FORMATO_IMPRESSAO_DANFE", 1}, {"FRETE_PADRAO", "0"}, {"UTILIZA_NFE", 1},
            {"IMPRIME_DANFE_CONFERENCIA", 1}, {"TIPO_EMISSOR", 1}, {"CONTROLA_CTRC_EMPRESA", 1}, {"IDENTIFICACAO_AMBIENTE_CTE", 2},
            {"CASA_DECIMAL_PESO_NFE", 2}, {"INCLUIR_DEVOLUCAO_PEPS", 1}, {"EXIBIR_ICMS_ANTECIPADO_DANFE", 1}, {"INCLUI_ICMS_ANTECIPADO_RECEBER", 1},
            {"IMPRIME_ETQ_CLIENTE_EXPEDICAO", "N"}, {"PESQUISA_AUTOMATICA_ROMANEIO", 1}, {"CONDICAO_DESCONTO", "D"}, {"ROTEIRIZAR_PEDIDOS", "F"},
            {"ROTEIRIZAR_PEDIDOS_FILTRO", "F"}, {"LAYOUT_EXPORTACAO_DADOS", 1}, {"CLIENTES_BLOQUEADOS_PEDIDOWEB", 1}, {"COTA_ESTOQUE_SEGMENTAR", "R"},
            {"TIPO_VALIDACAO_COTA", "U"}, {"LAYOUT_INTEGRACAO", "R"}, {"TIPO_MONITORAMENTO", "DRI"}, {"HORA_NOTIFICACAO_LEMBRETE_TIT", 0.25},
            {"IMPRIME_RECIBO_PGTO_ENTREGA", 1}, {"HR_EXECUCAO_JOB_CANCEL_PEDIDO", 0.25}, {"REVALIDAR_VALOR_PEDIDO_MIN_EXP", 1}, {"AGRUPA_PEDIDOS", 1},
            {"DATA_EMISSAO_IMPOSTOS", "F"}, {"ESPECIE_NFE_ENT_PRODUTOR_RURAL", "NF"}, {"SERIE_NFE_ENT_PRODUTOR_RURAL", "920"},
            {"ESPECIE_NFE_SAI_PRODUTOR_RURAL", "NF"}, {"SERIE_NFE_SAI_PRODUTOR_RURAL", "921"}, {"TIPO_VALIDACAO_DATA_ENTREGA", "R"},
            {"BLOQUEIA_FORMA_EXPEDICAO", 1}, {"TIPO_NOME_CLIENTE", "F"}, {"TIPO_DIAS_MAXIMO_ENTREGA", "C"}, {"RECOLHIMENTO_FUNDEINFRA", "A"},
            {"PERMITE_CONTIGENCIA_FSDA", 1}, {"PERCENTUAL_LIMITE_TROCA", 0}, {"DIAS_MAXIMO_ENTREGA", 0}, {"IMPRIME_TIPO_NOTA", 0},
            {"VALOR_PAUTA_FIS", 0}, {"LIMITE_DIAS_ENTREGA", 0}, {"DIAS_ALERTA_PEPS", 0}, {"DIAS_BLOQUEIO_PEPS", 0}, {"SERIE_CTE", 0},
            {"PESO_MINIMO_BALANCAO", 0}, {"PESO_MAXIMO_BALANCAO", 0}, {"TARA_MINIMA_BALANCAO", 0}, {"TARA_MAXIMA_BALANCAO", 0},
            {"PESO_MEDIO_GANCHO", 0}, {"PESO_MEDIO_PALLET", 0}, {"CANHOTO_PENDENTE_DIAS", 0}, {"DIAS_CANCELAMENTO_PEDIDO", 0},
            {"QTDE_INICIAL_SOB_CONSULTA", 0}, {"QTDE_FINAL_SOB_CONSULTA", 0}, {"LIMITE_QUEBRA_PESO", 0}, {"INTEGRACAO_CLIENTE_JCOM", "P"},
            {"PREFIXO_DOCUMENTO_FUNDEINFRA", "FUNDEINFRA / "}, {"DIAS_VENCIMENTO_FUNDEINFRA", 20}, {"VENCIMENTO_PROX_MES_FUNDEINFRA", 1},
            {"MODELO_IMPRESSAO_PEDIDO", "A"}, {"MODO_ESTOQUE_COMERCIAL", 0},
        };
        // insert() replaces an existing entry, so a flag listed above goes from 0 to its listed
        // value. A name that is no column of the table does no harm and has no effect, since
        // parametros() only asks for real columns.
        for (const auto& [column, value] : defaults)
            row.insert(QString::fromLatin1(column), value);
        return row;
    }

    // Valid codes of the lookups, so that the editor opens every row without a complaint;
    // a few companies differ so that the list shows some variety.
    void fillCodes(QHash<QString, Value>& row, int c, int index)
    {
        // Accounts belong to heads, so the ICMS-ST fields below use the head's number: for company
        // 5 the account is 4007, not 5007. Warehouses and price tables belong to the company
        // itself and use c.
        const int head = headOfCompany(c);
        // index is the position among the companies with parameters, starting at 0, not the
        // company code. Positions 0, 1, 2, 3 give n = 0, 1, 2, 0, and so the carriers 1, 3, 1, 1,
        // both of them odd and therefore issuing CT-e.
        const int n = index % 3;  // picks among the first three (active) rows
        // Replaces whatever newRowDefaults() put under the same name. A misspelt column raises no
        // error; its value is just never read, so check new names against the table.
        auto set = [&row](const char* column, const Value& v) { row.insert(QString::fromLatin1(column), v); };
        set("CODIGO_EMPRESA", c);
        set("SEQUENCIAL_TRANSPORTADORA", 1 + 2 * (n % 2));
        set("TRANSPORTADORA_TRANSFERENCIA", 1);
        set("CATEGORIA_TRANSFERENCIA", 2);    // operation R, active
        set("CATEGORIA_ENTRADA", 2);
        set("ALMOXARIFADO_PADRAO", codigoAlmoxarifado(c, 1, rows_));
        set("TABELA_PRECO_ESTOQUE", c * 1000 + 1);
        set("CODIGO_INDICE_TAXA_CUSTO", 1);
        set("BUSCA_ESPECIE_COBRANCA_VENDA", 1);  // the save keeps the default species only with this on
        set("ID_ESPECIE_COBRANCA_PADRAO", 1);
        set("CODIGO_BAIXA_CANCELAMENTO_NOTA", 1);  // a normal write-off type
        set("CODIGO_INSTRUCAO_CANCELAMENTO", QStringLiteral("01"));
        set("ESPECIE_TITULO_MEIA_NOTA", 1);
        set("ESPECIE_COBRANCA_MEIA_NOTA", 1);
        set("CFOP_FRETE_DE", 5352);
        set("CFOP_FRETE_FE", 6352);
        set("CFOP_NOTA_FRETE_DE", 1352);
        set("CFOP_NOTA_FRETE_FE", 2352);
        set("CATEGORIA_FRETE_VENDA", 3);
        set("CATEGORIA_FRETE_TRANSFERENCIA", 2);
        set("CATEGORIA_FRETE_SAIDA", 1);
        set("EMPENHO_FRETE", 1);
        set("FORNECEDOR_FRETE", 1);
        set("FORNECEDOR_TITULO_FRETE", 1);
        set("FORNECEDOR_IMPORT_FRETE", 5 + n % 2 * 2);
        set("FORNECEDOR_ICMS", 2);
        set("EMPENHO_ICMS", 2);
        set("ESPECIE_TITULO_ICMS", 3);
        set("CODIGO_INDICE_TITULO_FRETE", 1);
        set("ESPECIE_COBRANCA_FRETE", 1);
        set("SEQUENCIAL_ESPECIE_TIT_FRETE", 5);
        set("CODIGO_AGENTE_RECEBER_FRETE", 1);
        set("ID_CATEGORIA_VIAGEM", 1);
        set("SEQUENCIAL_TIPO_DESPESA", 1);
        set("LAYOUT_ETQ_CLIENTE_EXPEDICAO", 3);
        set("ID_LAYOUT_TESTEIRA_RECEPCAO", 1);
        set("ID_LAYOUT_TENDAL_RECEPCAO", 2);
        set("ALMOXARIFADO_DEVOLUCAO", codigoAlmoxarifado(c, 2, rows_));
        set("CODIGO_BAIXA_DEVOLUCAO", 1);
        set("ID_AUTO_TEXTO", 1);            // notification process 1 (reminders)
        set("ID_AUTO_TEXTO_LOGISTICA", 2);  // process 5 (logistics)
        set("SITUACAO_CLIENTE_AUTO_BLOQUEIO", 2);
        set("SITUACAO_CLIENTE_DESBLOQUEADO", 7);
        set("SITUACAO_CLIENTE_INATIVO", 3);
        set("SITUACAO_CLIENTE_PRECADASTRADO", 4);
        set("LIMITE_ATRASO_BLOQUEIO", 30);
        set("MOTIVO_AUTO_BLOQUEIO", QStringLiteral("Bloqueio automático por inadimplência"));
        set("MOTIVO_AUTO_DESBLOQUEIO", QStringLiteral("Desbloqueio automático após quitação"));
        set("TIPO_IMPOSTO_FUNDEINFRA", 5);
        set("SEQUENCIAL_TIPO_CLIENTE", 1);
        set("ID_TIPO_ATENDIMENTO", 1);
        set("ID_CLIENTE_TAMANHO", 2);
        set("ID_CLIENTE_METRAGEM", 1);
        set("ID_CLIENTE_FUNCIONARIOS", 1);
        set("ID_CLIENTE_NIVEIS", 2);
        set("ID_PUBLICO_VENDAS", 1);
        set("ID_CANAL_VENDAS", 1);
        set("BANDEJADO", 1);
        set("ID_TIPO_CADASTRO", 1);
        set("CODIGO_REPRESENTANTE", 1);
        set("SEQUENCIAL_REGIAO_VENDA", 1);
        // The ICMS-ST bill: all of its fields or none. Account 7 of the head company's chart
        // is an active leaf visible to finance, with cost centres but no linked cost object.
        set("EMPRESA_LOCAL_ICMSST_ANT", head);
        set("CONTA_CONTABIL_ICMSST_ANT", head * 1000 + 7);
        set("ESPECIE_TITULO_ICMSST_ANT", 4);
        set("OBJETO_CUSTO_ICMSST_ANT", 1);
        set("CODIGO_FORNECEDOR_ICMSST_ANT", 2);
        // Hours a stored row always has (a null one is stored as 00:00).
        set("HR_EXECUCAO_MAIOR_ACUMULO", 0);
        set("HORA_BLOQUEIO_INATIVIDADE", 0);
        set("OBSERVACAO_CORPO_NOTA", QStringLiteral("Mercadoria inspecionada pelo SIF. Conservar refrigerada entre 0 °C e 4 °C."));
        set("OBSERVACAO_LOCAL_ENTREGA", QStringLiteral("Entrega em horário comercial, doca de recebimento."));
        set("VERSAO_XML_NFE", QStringLiteral("4.00"));
        set("VERSAO_PROCESSO_EMISSAO_NFE", QStringLiteral("ZEBLO 4.0"));
        set("PASTA_DESTINO_NFE", QStringLiteral("/srv/zeblo/nfe/empresa%1").arg(c, 2, 10, QLatin1Char('0')));
        set("VERSAO_LAYOUT_CTE", QStringLiteral("4.00"));
        set("VERSAO_PROCESSO_CTE", QStringLiteral("ZEBLO 4.0"));
        set("MODELO_CTE", 57);
        set("DADOS_ADICIONAIS_DANFE", QStringLiteral("Pedido: <numero_pedido> - Romaneio: <numero_romaneio>\nVendedor: <nome_vendedor>\n"
                                                    "<inicio_trecho_consumidor_final> Produto destinado a consumidor final. <final_trecho_consumidor_final>"));
        set("SERIE_CERTIFICADO", QStringLiteral("A"));
        set("GRAUS_CERTIFICADO", 4);
        set("VIAS_CERTIFICADO", 2);
        set("VALOR_MINIMO_BOLETO", 50.0);
        set("TAXA_ADICIONAL", 3.5);
        // Some variety between the companies.
        if (index % 2 == 1) {
            set("UTILIZA_CTE", 1);
            set("EMITENTE_ID_ENTIDADE", carrierEntities_.at(0));  // carrier 1 issues CT-e
            set("CONSULTA_SINTEGRA", 1);
            set("TIPO_EXPEDICAO", QStringLiteral("B"));
            set("UTILIZA_ETIQUETA_RAST", 1);
        }
        // Independent of the odd-position block above: position 2 gets only this variant, position
        // 5 gets both, and they set different columns. The opening hours are built as times on 30
        // December 1899, so that only the time of day matters; the window is 07:00 to 18:30.
        if (index % 3 == 2) {
            set("CONDICAO_DESCONTO", QStringLiteral("C"));
            set("LIMITA_DATA_ROMANEIO", 1);
            set("DIAS_DATA_ROMANEIO", 5);
            set("ATIVA_HORARIO_PEDIDOS", 1);
            set("HORA_INICIAL", data::dayNumber(QDateTime(QDate(1899, 12, 30), QTime(7, 0))));
            set("HORA_FINAL", data::dayNumber(QDateTime(QDate(1899, 12, 30), QTime(18, 30))));
        }
    }

    // Writes one row per company that has parameters, naming every column of the table. Reading
    // the columns from the schema means a newly added column needs no change here; it is stored as
    // NULL, or 0 if it is a NUMBER(1) flag, until a default is given.
    void parametros()
    {
        const QString table = QStringLiteral("ZEBLO_VEN$PARAMETROS");
        const std::vector<ColumnType> columns = tableColumns(table);
        QStringList names;
        for (const ColumnType& c : columns)
            names << c.name;
        Insert ins(db_, table, names);
        // Advances once per stored row. With seven companies, company 6 has no parameters, so
        // company 7 gets position 5.
        int index = 0;
        for (int c : layout_.companiesWithParameters) {
            QHash<QString, Value> row = newRowDefaults(columns);
            // Must follow newRowDefaults(), as the codes are meant to win over the defaults, for
            // example TIPO_EXPEDICAO "B" over "L".
            fillCodes(row, c, index++);
            std::vector<Value> values;
            values.reserve(columns.size());
            // Walks the same column vector that named the INSERT columns, so values and names line
            // up. The hash has no order of its own. A column without an entry gives a default
            // Value, which is stored as NULL.
            for (const ColumnType& col : columns)
                values.push_back(row.value(col.name));
            ins.row(values);
        }
    }

    // ---- the change history of the parameters rows (ZEBLO.PARAMETRO_LOG) ------------------
    // A few past saves of the first two companies, each ending in the value the row holds now,
    // as the editor's save records them: the stored value as text, integers without decimals.
    QString storedText(int company, const QString& column)
    {
        // Returns the text the history shows for one column of a company's row. A missing row and
        // a NULL both give an empty string, and the caller cannot tell them apart.
        sqlite3_stmt* stmt = nullptr;
        // The column name cannot be bound and is pasted in, so it must come from the code and name
        // an existing column; the company is bound.
        const QByteArray sql =
            QStringLiteral("SELECT %1 FROM ZEBLO_VEN$PARAMETROS WHERE CODIGO_EMPRESA = ?").arg(column).toUtf8();
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            fail(db_, QStringLiteral("ZEBLO_VEN$PARAMETROS"));
        sqlite3_bind_int(stmt, 1, company);
        QString text;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            if (sqlite3_column_type(stmt, 0) == SQLITE_FLOAT) {
                const double d = sqlite3_column_double(stmt, 0);
                // Whole numbers lose their decimals and others get a decimal comma: 60.0 becomes
                // "60" and 3.5 becomes "3,5".
                text = d == std::floor(d) ? QString::number(static_cast<long long>(d)) : QString::number(d).replace(u'.', u',');
            } else if (sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
                // Integers also come through here; SQLite converts them to decimal text on
                // request.
                text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            }
        }
        sqlite3_finalize(stmt);
        return text;
    }

    // Writes earlier values for a handful of columns and takes the present value from the stored
    // row, so the newest history entry always agrees with what the editor shows, even after the
    // defaults change.
    void historicoParametros()
    {
        Insert log(db_, QStringLiteral("ZEBLO$PARAMETRO_LOG"),
                   {QStringLiteral("NOME_TABELA"), QStringLiteral("NOME_CAMPO"), QStringLiteral("CHAVE_TABELA"),
                    QStringLiteral("USUARIO"), QStringLiteral("DATA_ALTERACAO"), QStringLiteral("VALOR_ANTERIOR"),
                    QStringLiteral("VALOR_ATUAL")});
        const QStringList users = demoUsers();
        // The dates are counted back from the day of loading, so two loads on different days
        // differ in these rows.
        const QDate today = QDate::currentDate();
        for (int i = 0; i < 2 && i < layout_.companiesWithParameters.size(); ++i) {
            const int c = layout_.companiesWithParameters.at(i);
            // Gives the opposite of the flag as stored, which guarantees a real change. Anything
            // other than "1", an empty value included, is treated as off and gives "1".
            const auto flipped = [&](const char* column) {
                return storedText(c, QString::fromLatin1(column)) == QStringLiteral("1") ? QStringLiteral("0")
                                                                                         : QStringLiteral("1");
            };
            struct Change {
                const char* column;
                QString before;
                // An index into demoUsers(), not a key: 1 is GERENTE, 2 FATURAMENTO and 4
                // FINANCEIRO.
                int user;
                int daysAgo;
                QTime time;
            };
            // Entries with the same user, day and time stand for one save that changed several
            // columns, as the first two and the next two do. For company 1 the limit goes from
            // "45" to the stored "30" and the carrier from "2" to "1".
            const std::vector<Change> changes{
                {"UTILIZA_NFE", flipped("UTILIZA_NFE"), 1, 40, QTime(9, 12)},
                {"IDENTIFICACAO_AMBIENTE_NFE", QStringLiteral("2"), 1, 40, QTime(9, 12)},
                {"IMPRIME_DANFE_CONFERENCIA", flipped("IMPRIME_DANFE_CONFERENCIA"), 2, 12, QTime(16, 40)},
                {"SEQUENCIAL_TRANSPORTADORA", QStringLiteral("2"), 2, 12, QTime(16, 40)},
                {"LIMITE_ATRASO_BLOQUEIO", QStringLiteral("45"), 4, 1, QTime(22, 5)},
            };
            for (const Change& ch : changes) {
                const QString now = storedText(c, QString::fromLatin1(ch.column));
                // A save records only what changed, so an entry whose old value equals the stored
                // one is left out. This keeps the list valid if a default is later changed to one
                // of the old values above.
                if (now == ch.before)
                    continue;
                // The table name is written with a dot here, as the history records it, while the
                // SQLite table itself has a "$". An empty present value is stored as NULL.
                log.row({QStringLiteral("ZEBLO_VEN.PARAMETROS"), QString::fromLatin1(ch.column),
                         QStringLiteral("CODIGO_EMPRESA: %1").arg(c), users.at(ch.user),
                         data::dayNumber(QDateTime(today.addDays(-ch.daysAgo), ch.time)), ch.before,
                         now.isEmpty() ? Value() : Value(now)});
            }
        }
    }

    // ---- child lists of the parameters rows ---------------------------------------------
    void filhosParametros()
    {
        const QStringList users = demoUsers();
        // Taking the first element requires a non-empty list; demoLayout() guarantees it, as there
        // are at least three companies and at most one goes without parameters.
        const int first = layout_.companiesWithParameters.constFirst();

        // Delivery dates of the first company: the general table and one region exception.
        Insert data(db_, QStringLiteral("ZEBLO_VEN$PARAMETROS_DT_ENTREGA_PED"),
                    {QStringLiteral("ID_PARAMETROS_DT_ENTREGA_PED"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DIA_SEMANA"), QStringLiteral("ATE_HORARIO"),
                     QStringLiteral("ATE_NUMERO_DIAS"), QStringLiteral("APOS_HORARIO"), QStringLiteral("APOS_NUMERO_DIAS"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                     QStringLiteral("SEQUENCIAL_LINHA")});
        // The first pass writes the general table with a null region, the second the exception for
        // region 1 with one day more. Seven weekdays in two passes make 14 rows.
        for (int scope = 0; scope < 2; ++scope)
            for (int dia = 1; dia <= 7; ++dia) {
                // The limit as a fraction of a day: 11:00 (about 0.458) on day 7 and 17:00 (about
                // 0.708) on the others.
                const double hora = dia == 7 ? 11.0 / 24 : 17.0 / 24;
                const int ate = dia == 7 ? 2 : 1;
                // The same hour closes the "until" part and opens the "after" part, which costs
                // one more day. Day 1 gives 1 and 2 days in the general table and 2 and 3 for
                // region 1; day 7 gives 2 and 3, then 3 and 4.
                data.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PARAMETROS_DT_ENTREGA_PED")), first, dia, hora, ate + scope, hora, ate + 1 + scope,
                          scope ? Value(1) : Value(), Value()});
            }

        // Credit approval levels with their users.
        Insert alcada(db_, QStringLiteral("ZEBLO_VEN$ALCADA_LIMITE_CREDITO"),
                      {QStringLiteral("ID_ALCADA_LIMITE_CREDITO"), QStringLiteral("VALOR_INICIAL"), QStringLiteral("VALOR_FINAL")});
        Insert alcadaUsu(db_, QStringLiteral("ZEBLO_VEN$ALCADA_LIMITE_CREDITO_USUARIO"),
                         {QStringLiteral("ID_ALCADA_LIMITE_CREDITO_USUAR"), QStringLiteral("ID_ALCADA_LIMITE_CREDITO"), QStringLiteral("USUARIO"),
                          QStringLiteral("OPERACAO")});
        // The ranges follow each other without overlap, the next starting one cent above the last
        // end, so an amount with two decimals falls into one level only.
        const double faixas[][2] = {{0, 1000}, {1000.01, 5000}, {5000.01, 50000}};
        for (int i = 0; i < 3; ++i) {
            // Kept in a variable because the level and its user rows share it. The user rows draw
            // their own keys from a different sequence.
            const int id = nextId(QStringLiteral("ZEBLO_VEN$SQ_ALCADA_LIMITE_CREDITO"));
            alcada.row({id, faixas[i][0], faixas[i][1]});
            alcadaUsu.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_ALCADA_LIMITE_CREDITO_USUAR")), id, users.at(i + 1), QStringLiteral("A")});
            // The main user is added with operation "V" to the second and third level only. With
            // operation "A" the levels have users 1, 2 and 3 in turn, so the main user has no "A"
            // anywhere.
            if (i > 0)
                alcadaUsu.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_ALCADA_LIMITE_CREDITO_USUAR")), id, users.at(0), QStringLiteral("V")});
        }

        // Per-company user lists.
        userList(QStringLiteral("ZEBLO_VEN$PERMISSAO_REMOVER_PEDIDO_ROM"), QStringLiteral("ID_PERMISSAO_REMOV_PEDIDO_ROM"),
                 QStringLiteral("ZEBLO_VEN$SQ_PERMISSAO_REMOV_PEDIDO_ROM"), {users.at(0), users.at(3)});
        userList(QStringLiteral("ZEBLO_VEN$PERMISSAO_CANCELAR_ROMANEIO"), QStringLiteral("ID_PERMISSAO_CANCELAR_ROMANEIO"),
                 QStringLiteral("ZEBLO_VEN$SQ_PERMISSAO_CANCELAR_ROMANEIO"), {users.at(1)});
        userList(QStringLiteral("ZEBLO_VEN$PERMISSAO_CONTROLE_VIDA_RECEP"), QStringLiteral("ID_PERMIS_CONTROLE_VIDA_RECEP"),
                 QStringLiteral("ZEBLO_VEN$SQ_PERMIS_CONTROLE_VIDA_RECEP"), {users.at(3)});
        userList(QStringLiteral("ZEBLO_VEN$USUARIO_EXCECAO_DT_ENTREGA"), QStringLiteral("ID_USUARIO_EXCECAO_DT_ENTREGA"),
                 QStringLiteral("ZEBLO_VEN$SQ_USUARIO_EXCECAO_DT_ENTREGA"), {users.at(1)});
        userList(QStringLiteral("ZEBLO_VEN$USUARIO_FORMA_EXPEDICAO"), QStringLiteral("ID_USUARIO_FORMA_EXPEDICAO"),
                 QStringLiteral("ZEBLO_VEN$SQ_USUARIO_FORMA_EXPEDICAO"), {users.at(3), users.at(0)});

        Insert credito(db_, QStringLiteral("ZEBLO_VEN$PERMISSAO_ANALISE_CREDITO"),
                       {QStringLiteral("ID_PERMISSAO_CREDITO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("USUARIO"), QStringLiteral("SOLICITAR_CREDITO"),
                        QStringLiteral("APROVAR_CREDITO")});
        Insert cobranca(db_, QStringLiteral("ZEBLO_VEN$PARAMETROS_USUARIO_COBRANCA"), {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("USUARIO")});
        Insert horario(db_, QStringLiteral("ZEBLO_VEN$USUARIO_EXCECAO_HORARIO"),
                       {QStringLiteral("ID_USUARIO_EXCECAO_HORARIO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("USUARIO"), QStringLiteral("HORARIO_INICIAL"),
                        QStringLiteral("HORARIO_FINAL")});
        Insert obs(db_, QStringLiteral("ZEBLO_VEN$PARAMETROS_OBS_CERTIFICADO"),
                   {QStringLiteral("ID_PARAMETROS_OBS_CERTIFICADO"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("OBSERVACAO_GERAL"), QStringLiteral("OBSERVACAO_CORPO")});
        Insert contingencia(db_, QStringLiteral("ZEBLO_VEN$PARAMETROS_NFE_CONTINGENCIA"),
                            {QStringLiteral("ID_PARAM_NFE_CONTINGENCIA"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("NUMERO_AUTORIZACAO"), QStringLiteral("DATA_INICIO"),
                             QStringLiteral("QUANTIDADE"), QStringLiteral("NUMERO_INICIAL"), QStringLiteral("NUMERO_FINAL"), QStringLiteral("VENCIDO")});
        Insert xml(db_, QStringLiteral("ZEBLO_VEN$PARAMETROS_AUTORIZA_XML"),
                   {QStringLiteral("ID_PARAMETROS_AUTORIZA_XML"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("ID_ENTIDADE")});
        Insert fornecedorUf(db_, QStringLiteral("ZEBLO_VEN$PARAMETROS_FORNECEDOR_UF"),
                            {QStringLiteral("ID_PARAMETROS_FORNECEDOR_UF"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_FORNECEDOR")});
        Insert excecaoAgente(db_, QStringLiteral("ZEBLO_VEN$PARAMETROS_EXCECAO_AGENTE_CAN"),
                             {QStringLiteral("ID_PARAMETROS_EXCECAO_AGT_CAN"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("CODIGO_REPRESENTANTE"),
                              QStringLiteral("DIAS_CANCELAMENTO")});
        Insert estacao(db_, QStringLiteral("ZEBLO_VEN$PARAMETROS_ESTACAO_EXPEDICAO"),
                       {QStringLiteral("ID_PARAMETRO_ESTACAO_EXPEDICAO"), QStringLiteral("ID_PARAMETRO_BALANCA"), QStringLiteral("CODIGO_EMPRESA"),
                        QStringLiteral("PERMITE_CARNE_COM_OSSO"), QStringLiteral("PERMITE_CAIXARIA")});
        Insert tendal(db_, QStringLiteral("ZEBLO_VEN$PARAMETRO_EXPEDICAO_TENDAL"),
                      {QStringLiteral("ID_PARAMETRO_EXPEDICAO_TENDAL"), QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("SEQUENCIAL_PRODUTO")});
        // Today as a day number, which allows plain arithmetic: today - 30 is thirty days ago.
        const double today = data::dayNumber(QDate::currentDate());
        // Gives the companies with parameters the same set of child rows. Keys come from the
        // sequences and run on from company to company, while the references (scales, suppliers,
        // product, entity) use the codes computed by the earlier steps.
        for (int c : layout_.companiesWithParameters) {
            credito.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PERMISSAO_ANALISE_CREDITO")), c, users.at(0), 1, 0});
            // The two last values are the rights to request and to approve credit. User 4 holds
            // both; the main user in the row before may only request.
            credito.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PERMISSAO_ANALISE_CREDITO")), c, users.at(4), 1, 1});
            // This table has no key from a sequence; company and user are the whole row.
            cobranca.row({c, users.at(4)});
            horario.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_USUARIO_EXCECAO_HORARIO")), c, users.at(2),
                         data::dayNumber(QDateTime(QDate(1899, 12, 30), QTime(6, 0))), data::dayNumber(QDateTime(QDate(1899, 12, 30), QTime(22, 0)))});
            obs.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PARAMETROS_OBS_CERTIFICADO")), c,
                     QStringLiteral("Produto inspecionado e aprovado pelo Serviço de Inspeção Federal."),
                     QStringLiteral("Manter sob refrigeração. Transporte em veículo isotérmico com temperatura controlada.")});
            // The numbers must agree with one another: 1 to 100 makes a quantity of 100. The last
            // value marks the authorisation, begun thirty days ago, as expired.
            contingencia.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PARAM_NFE_CONTINGENCIA")), c, QStringLiteral("AUT-%1-001").arg(c), today - 30, 100,
                              1, 100, 1});
            // Entity 1 exists because the agents in fin() are the first to take entity numbers.
            xml.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PARAMETROS_AUTORIZA_XML")), c, 1});
            // State and supplier match the supplier table: supplier 1 has the first state of the
            // list and supplier 2 the second.
            fornecedorUf.row({nextId(QStringLiteral("ZEBLO_VEN$SEQ_PARAMETROS_FORNECEDOR_UF")), c, kSupplierStates.at(0), 1});
            fornecedorUf.row({nextId(QStringLiteral("ZEBLO_VEN$SEQ_PARAMETROS_FORNECEDOR_UF")), c, kSupplierStates.at(1), 2});
            excecaoAgente.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PARAMETROS_EXCECAO_AGT_CAN")), c, 1, 5});
            // The second value is a scale key as pcp() computed it. Scale 1 handles boxed goods
            // only and scale 2 only meat on the bone, so the two cases can be told apart.
            estacao.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PARAMETRO_ESTACAO_EXPEDICAO")), c * 1000 + 1, c, 0, 1});
            estacao.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PARAMETRO_ESTACAO_EXPEDICAO")), c * 1000 + 2, c, 1, 0});
            // Product 9 exists even with the fewest rows, since at least 16 products are written.
            tendal.row({nextId(QStringLiteral("ZEBLO_VEN$SQ_PARAMETRO_EXPEDICAO_TENDAL")), c, 9});
        }
    }

    // Gives the same users to each company with parameters. The key column and the sequence must
    // belong together, since sequences() later stores the last number under that sequence name.
    // Two users and three companies make six rows, numbered 1 to 6 if the sequence was not used
    // before.
    void userList(const QString& table, const QString& key, const QString& sequence, const QStringList& users)
    {
        Insert ins(db_, table, {key, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("USUARIO")});
        for (int c : layout_.companiesWithParameters)
            for (const QString& user : users)
                ins.row({nextId(sequence), c, user});
    }

    // A name not seen before enters the map with 0, so the first number is 1. The name is not
    // checked here; a wrong one shows only when sequences() fails to find it, and then the whole
    // load is undone.
    int nextId(const QString& sequence) { return ++sequenceValues_[sequence]; }

    // The sequences continue after the keys the demo data used.
    void sequences()
    {
        // Only sequences used through nextId() are touched. Keys computed directly, such as those
        // of the lookup tables, leave no trace in the map, so their sequences, if they have one,
        // keep the value they had.
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "UPDATE SEQUENCES SET VALUE = ? WHERE NAME = ?", -1, &stmt, nullptr) != SQLITE_OK)
            fail(db_, QStringLiteral("SEQUENCES"));
        for (auto it = sequenceValues_.cbegin(); it != sequenceValues_.cend(); ++it) {
            const QByteArray name = it.key().toUtf8();
            // Stores the last number given out, not the next free one, matching nextId(), which
            // adds one before it returns.
            sqlite3_bind_int64(stmt, 1, it.value());
            sqlite3_bind_text(stmt, 2, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
            // An UPDATE that finds no row still ends with SQLITE_DONE, so the number of changed
            // rows has to be checked as well. Without it a misspelt sequence would pass, and new
            // rows could later collide with the demonstration keys.
            if (sqlite3_step(stmt) != SQLITE_DONE || sqlite3_changes(db_) != 1) {
                // This statement is a bare pointer without an owner object, so it has to be
                // finalized by hand before throwing.
                sqlite3_finalize(stmt);
                throw data::DatabaseError(QStringLiteral("Dados de demonstração: sequência %1 não existe").arg(it.key()));
            }
            // Makes the statement ready for new bindings; both parameters are set again in the
            // next round, so the old ones need no clearing.
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }

    // One entity waiting to be written. newEntity() fills it by position, so keep the order of the
    // fields in step with that call.
    struct Entity {
        int id;
        QString name;
        QString fantasia;
        bool active;
        // "J" for a firm or "F" for a person; it selects the document computed in writeEntities().
        QString kind;
    };

    // Borrowed from the connection in loadDemoData() and never closed here.
    sqlite3* db_;
    // Copied before the options are checked, yet within 8 to 999 in any finished loader, because
    // building layout_ throws otherwise. Divisors such as rows_ - 2 depend on this.
    int rows_;
    DemoLayout layout_;
    std::vector<Entity> entities_;  // written once every table that creates them ran
    // The entity numbers of the carriers in carrier order, filled by ven() and read by
    // fillCodes(). It is empty before ven(), so reading it earlier would throw.
    std::vector<int> carrierEntities_;
    int lastEntity_ = 0;
    // The last number handed out under each sequence name; filled by nextId() and written to the
    // database at the end.
    QMap<QString, int> sequenceValues_;
};

} // namespace

// The positions are part of the contract: the loader addresses users 0 to 4 by index for grants,
// approval levels and history entries. Append new names at the end; reordering silently changes
// who may do what.
QStringList demoUsers()
{
    return {QStringLiteral("VENDAS"), QStringLiteral("GERENTE"), QStringLiteral("FATURAMENTO"), QStringLiteral("EXPEDICAO"),
            QStringLiteral("FINANCEIRO"), QStringLiteral("CONSULTA")};
}

// Checks the options and derives the company structure without touching a database. Seven
// companies give heads 1 and 4, branches 2 and 3 of head 1 and 5 and 6 of head 4, company 7 as the
// hidden one, and company 6 without parameters.
DemoLayout demoLayout(const DemoOptions& options)
{
    if (options.companies < kMinCompanies || options.companies > kMaxCompanies)
        throw data::DataSetError(QStringLiteral("Número de empresas inválido para os dados de demonstração: %1 (de %2 a %3)")
                                     .arg(options.companies)
                                     .arg(kMinCompanies)
                                     .arg(kMaxCompanies));
    if (options.rowsPerLookup < kMinRows || options.rowsPerLookup > kMaxRows)
        throw data::DataSetError(QStringLiteral("Número de linhas por tabela inválido para os dados de demonstração: %1 (de %2 a %3)")
                                     .arg(options.rowsPerLookup)
                                     .arg(kMinRows)
                                     .arg(kMaxRows));
    // Companies above 999 share a thousand of warehouse codes, ten blocks at most. With 99 rows
    // the last block ends at 9 * 99 + 99 = 990 and fits; with 100 it would end at 1000 and touch
    // the next company's range.
    if (options.companies > 999 && options.rowsPerLookup > kMaxRowsManyCompanies)
        throw data::DataSetError(QStringLiteral("Com mais de 999 empresas, o número de linhas por tabela dos dados de "
                                                "demonstração vai até %1: %2")
                                     .arg(kMaxRowsManyCompanies)
                                     .arg(options.rowsPerLookup));
    DemoLayout layout;
    const int n = options.companies;
    // The last company is the hidden one, so its number depends on the options. Use this field
    // instead of a fixed code.
    layout.hiddenCompany = n;
    // The head of a branch is the first company of its group of three: for 5, (5 - 1) % 3 = 1 and
    // 5 - 1 = 4; for 6 the remainder is 2 and the head again 4. Heads have no entry, which is what
    // isHead() tests.
    for (int c = 1; c <= n; ++c) {
        layout.companies << c;
        // Groups of three: a head company and two branches; the hidden company stands alone.
        if (c != n && (c - 1) % 3 != 0)
            layout.headOf.insert(c, c - (c - 1) % 3);
    }
    // Below five companies nobody is left out and the field keeps its initial value. With five,
    // company 4 is the one without parameters.
    if (n >= 5)
        layout.companyWithoutParameters = n - 1;
    // Keeps the ascending order, so position 0 is company 1; fillCodes() and the history choose
    // their variants by this position.
    for (int c : layout.companies)
        if (c != layout.companyWithoutParameters)
            layout.companiesWithParameters << c;
    return layout;
}

// Loads everything or nothing. The tables and the SEQUENCES entries must exist already. Rows are
// only added and nothing is deleted first, so it is meant for tables that do not yet hold these
// keys.
void loadDemoData(data::SqliteConnection& connection, const DemoOptions& options)
{
    // A null handle means the connection is not open; it is checked before the handle reaches any
    // SQLite call.
    sqlite3* db = connection.handle();
    if (!db)
        throw data::DataSetError(QStringLiteral("A conexão com o banco de dados não está aberta"));
    DemoLoader loader(db, options);  // checks the options before anything is written
    // A savepoint works both inside and outside a running transaction, where a plain BEGIN would
    // fail inside one. Outside, the release commits; inside, the outer transaction still decides.
    exec(db, QStringLiteral("SAVEPOINT demo_data"));
    try {
        loader.load();
        // Stands inside the try block, so a release that fails, for instance because the commit is
        // refused, is rolled back too.
        exec(db, QStringLiteral("RELEASE demo_data"));
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so the release must follow
        // to close it. The result is ignored and exec() is avoided here, because a second
        // exception would hide the original error.
        sqlite3_exec(db, "ROLLBACK TO demo_data; RELEASE demo_data", nullptr, nullptr, nullptr);
        // Passes on the same exception. Its message was copied when it was created, so the
        // rollback cannot change it.
        throw;
    }
}

} // namespace suitedb

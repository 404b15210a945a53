#include "data/sqlite/OracleTranslator.h"

#include "data/Errors.h"

#include <QSet>

#include <algorithm>

namespace data::oracle {

namespace {

[[noreturn]] void unsupported(const QString& construct)
{
    throw DatabaseError(
        QStringLiteral("ORA-00900: construção não suportada pelo banco de dados embutido: %1").arg(construct));
}

Token word(const QString& text)
{
    return {TokenKind::Word, text};
}

Token symbol(const QString& text)
{
    return {TokenKind::Symbol, text};
}

Token quoted(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return {TokenKind::QuotedName, u'"' + inner + u'"'};
}

Token stringLiteral(const QString& text)
{
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return {TokenKind::String, u'\'' + inner + u'\''};
}

bool isName(const Token& t)
{
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName;
}

// The name a token stands for: unquoted names in upper case, quoted ones as written.
QString nameOf(const Token& t)
{
    if (t.kind == TokenKind::QuotedName)
        return t.text.mid(1, t.text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return t.text.toUpper();
}

bool isOneOf(const Token& t, const QSet<QString>& words)
{
    return t.kind == TokenKind::Word && words.contains(t.upper());
}

// Words after which a table reference's alias cannot be: the next clause begins.
const QSet<QString>& clauseWords()
{
    static const QSet<QString> words = {
        QStringLiteral("WHERE"),  QStringLiteral("GROUP"),     QStringLiteral("ORDER"),   QStringLiteral("HAVING"),
        QStringLiteral("UNION"),  QStringLiteral("MINUS"),     QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"),
        QStringLiteral("CONNECT"), QStringLiteral("START"),    QStringLiteral("JOIN"),    QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),  QStringLiteral("INNER"),     QStringLiteral("FULL"),    QStringLiteral("CROSS"),
        QStringLiteral("NATURAL"), QStringLiteral("ON"),       QStringLiteral("USING"),   QStringLiteral("SET"),
        QStringLiteral("VALUES"), QStringLiteral("FOR"),       QStringLiteral("RETURNING"), QStringLiteral("WITH"),
        QStringLiteral("AS"),     QStringLiteral("SELECT"),    QStringLiteral("OUTER"),   QStringLiteral("LOG"),
    };
    return words;
}

// Words that are never function names, although a parenthesis may follow them.
const QSet<QString>& operatorWords()
{
    static const QSet<QString> words = {
        QStringLiteral("IN"),   QStringLiteral("EXISTS"), QStringLiteral("AND"),    QStringLiteral("OR"),
        QStringLiteral("NOT"),  QStringLiteral("SELECT"), QStringLiteral("WHERE"),  QStringLiteral("THEN"),
        QStringLiteral("ELSE"), QStringLiteral("WHEN"),   QStringLiteral("ON"),     QStringLiteral("AS"),
        QStringLiteral("BY"),   QStringLiteral("FROM"),   QStringLiteral("VALUES"), QStringLiteral("SET"),
        QStringLiteral("LIKE"), QStringLiteral("IS"),     QStringLiteral("BETWEEN"), QStringLiteral("CASE"),
        QStringLiteral("RETURN"), QStringLiteral("INTO"), QStringLiteral("DISTINCT"), QStringLiteral("ALL"),
        QStringLiteral("ANY"), QStringLiteral("SOME"), QStringLiteral("UNION"), QStringLiteral("OVER"),
    };
    return words;
}

// ------------------------------------------------------------------ names and keywords

class NameResolver {
public:
    NameResolver(const Catalog& catalog, const std::vector<Token>& in) : catalog_(catalog), in_(in) {}

    std::vector<Token> run()
    {
        clause_.assign(1, QString());
        for (std::size_t k = 0; k < in_.size(); ++k) {
            step(k);
            // A look-ahead (TABLE(...)) may have consumed tokens: resume after them.
            if (skipUntil_ > k)
                k = skipUntil_;
        }
        return std::move(out_);
    }

private:
    bool isSchema(const Token& t) const
    {
        return isName(t) && catalog_.schemas.contains(nameOf(t));
    }

    bool isRoutine(const QString& name) const { return catalog_.isRoutine && catalog_.isRoutine(name); }

    const Token* at(std::size_t k) const { return k < in_.size() ? &in_[k] : nullptr; }

    // Where a table reference stands: "" (not a table position), "FROM", "UPDATE", "DELETE", "INSERT".
    QString tablePosition(std::size_t k) const
    {
        if (k == 0)
            return {};
        const Token& prev = in_[k - 1];
        if (prev.isWord("FROM"))
            return k >= 2 && in_[k - 2].isWord("DELETE") ? QStringLiteral("DELETE") : QStringLiteral("FROM");
        if (prev.isWord("JOIN"))
            return QStringLiteral("FROM");
        if (prev.isWord("UPDATE"))
            return QStringLiteral("UPDATE");
        if (prev.isWord("DELETE"))
            return QStringLiteral("DELETE");
        if (prev.isWord("INTO"))
            return QStringLiteral("INSERT");
        if (prev.isSymbol(",") && clause_.back() == u"FROM")
            return QStringLiteral("FROM");
        return {};
    }

    void noteClause(const Token& t)
    {
        static const QSet<QString> clauses = {
            QStringLiteral("SELECT"), QStringLiteral("FROM"),  QStringLiteral("WHERE"), QStringLiteral("GROUP"),
            QStringLiteral("ORDER"),  QStringLiteral("HAVING"), QStringLiteral("SET"),  QStringLiteral("VALUES"),
            QStringLiteral("INTO"),   QStringLiteral("ON"),    QStringLiteral("UNION"), QStringLiteral("MINUS"),
            QStringLiteral("INTERSECT"), QStringLiteral("USING"),
        };
        if (t.kind != TokenKind::Word)
            return;
        const QString u = t.upper();
        if (u == u"JOIN")
            clause_.back() = QStringLiteral("FROM");
        else if (clauses.contains(u))
            clause_.back() = u;
    }

    // After a table reference in a table position: keep its alias, or give it its own name.
    void aliasAfterTable(std::size_t next, const QString& position, const QString& bareName)
    {
        const Token* t = at(next);
        const bool hasAlias =
            t && ((t->kind == TokenKind::Word && !clauseWords().contains(t->upper())) || t->kind == TokenKind::QuotedName);
        if (hasAlias) {
            if (position == u"UPDATE" || position == u"DELETE")
                out_.push_back(word(QStringLiteral("AS")));
            return;
        }
        if (position != u"INSERT" && !(t && t->isWord("AS"))) {
            out_.push_back(word(QStringLiteral("AS")));
            out_.push_back(quoted(bareName));
        }
    }

    void sequence(const QString& name, const QString& which)
    {
        out_.push_back(word(which == u"NEXTVAL" ? QStringLiteral("ORA_NEXTVAL") : QStringLiteral("ORA_CURRVAL")));
        out_.push_back(symbol(QStringLiteral("(")));
        out_.push_back(stringLiteral(name));
        out_.push_back(symbol(QStringLiteral(")")));
    }

    void call(const QString& name, std::size_t next)
    {
        out_.push_back(quoted(name));
        const Token* t = at(next);
        if (!(t && t->isSymbol("("))) {
            out_.push_back(symbol(QStringLiteral("(")));
            out_.push_back(symbol(QStringLiteral(")")));
        }
    }

    void step(std::size_t& k)
    {
        const Token& t = in_[k];
        if (t.isSymbol("(")) {
            clause_.push_back(QString());
            out_.push_back(t);
            return;
        }
        if (t.isSymbol(")")) {
            if (clause_.size() > 1)
                clause_.pop_back();
            out_.push_back(t);
            return;
        }
        if (t.kind == TokenKind::String) {
            // Oracle's empty text is null.
            out_.push_back(t.text == u"''" ? word(QStringLiteral("NULL")) : t);
            return;
        }
        if (t.kind == TokenKind::Symbol) {
            if (t.text == u"/") {
                // Oracle divides numbers exactly; SQLite would truncate two integers.
                out_.push_back(symbol(QStringLiteral("*")));
                out_.push_back({TokenKind::Number, QStringLiteral("1.0")});
            } else if (t.text == u"=>") {
                unsupported(QStringLiteral("argumento nomeado (=>)"));
            } else if (t.text == u":=") {
                unsupported(QStringLiteral("atribuição (:=) fora de um bloco"));
            } else if (t.text == u"%") {
                unsupported(QStringLiteral("atributo %"));
            } else if (t.text == u"@") {
                unsupported(QStringLiteral("database link (@)"));
            }
            out_.push_back(t);
            return;
        }
        if (!isName(t)) {
            out_.push_back(t);
            return;
        }

        // A dotted chain of names: SCHEMA.TABLE, ALIAS.COLUMN, SCHEMA.PACKAGE.ROUTINE...
        std::vector<Token> parts{t};
        std::size_t end = k + 1;
        while (end + 1 < in_.size() && in_[end].isSymbol(".") && isName(in_[end + 1])) {
            parts.push_back(in_[end + 1]);
            end += 2;
        }
        const QString position = tablePosition(k);
        const std::size_t next = end;
        k = end - 1;

        if (parts.size() == 1 && t.kind == TokenKind::Word) {
            single(t, position, next);
            return;
        }

        const QString last = nameOf(parts.back());
        if (isSchema(parts[0])) {
            const QString schema = nameOf(parts[0]);
            if (parts.size() == 2) {
                const QString full = schema + u'$' + nameOf(parts[1]);
                if (!position.isEmpty()) {
                    out_.push_back(quoted(full));
                    aliasAfterTable(next, position, nameOf(parts[1]));
                } else if (isRoutine(full) || (at(next) && at(next)->isSymbol("("))) {
                    call(full, next);
                } else {
                    out_.push_back(quoted(full));
                }
                return;
            }
            if (parts.size() == 3) {
                if (last == u"NEXTVAL" || last == u"CURRVAL") {
                    sequence(schema + u'$' + nameOf(parts[1]), last);
                    return;
                }
                const QString full = schema + u'$' + nameOf(parts[1]) + u'$' + last;
                if (isRoutine(full) || (at(next) && at(next)->isSymbol("("))) {
                    call(full, next);
                    return;
                }
                // SCHEMA.TABLE.COLUMN: the table carries its own name as alias.
                out_.push_back(quoted(nameOf(parts[1])));
                out_.push_back(symbol(QStringLiteral(".")));
                out_.push_back(parts[2].kind == TokenKind::Word ? word(last) : parts[2]);
                return;
            }
            unsupported(QStringLiteral("nome com mais de três partes"));
        }

        if (parts.size() == 2 && clause_.back() == u"SET" && k >= 3 && at(next) && at(next)->isSymbol("=") &&
            (in_[k - 3].isWord("SET") || in_[k - 3].isSymbol(","))) {
            // UPDATE T P SET P.COLUMN = ...: SQLite names the assigned column alone.
            out_.push_back(parts[1].kind == TokenKind::Word ? word(last) : parts[1]);
            return;
        }
        if (parts.size() >= 2 && (last == u"NEXTVAL" || last == u"CURRVAL")) {
            QStringList names;
            for (std::size_t p = 0; p + 1 < parts.size(); ++p)
                names << nameOf(parts[p]);
            sequence(names.join(u'$'), last);
            return;
        }
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (p > 0)
                out_.push_back(symbol(QStringLiteral(".")));
            out_.push_back(parts[p].kind == TokenKind::Word ? word(parts[p].upper()) : parts[p]);
        }
        if (!position.isEmpty() && parts.size() == 1)
            aliasAfterTable(next, position, nameOf(parts[0]));
    }

    void single(const Token& t, const QString& position, std::size_t next)
    {
        const QString u = t.upper();
        const Token* after = at(next);
        if (u == u"SYSDATE" || u == u"SYSTIMESTAMP" || u == u"CURRENT_DATE") {
            out_.push_back(word(QStringLiteral("ORA_SYSDATE")));
            out_.push_back(symbol(QStringLiteral("(")));
            out_.push_back(symbol(QStringLiteral(")")));
            return;
        }
        if (u == u"USER" || u == u"UID") {
            out_.push_back(word(u == u"USER" ? QStringLiteral("ORA_USER") : QStringLiteral("ORA_UID")));
            out_.push_back(symbol(QStringLiteral("(")));
            out_.push_back(symbol(QStringLiteral(")")));
            return;
        }
        if (u == u"MINUS") {
            noteClause(t);
            out_.push_back(word(QStringLiteral("EXCEPT")));
            return;
        }
        if (u == u"ROWNUM" || u == u"PRIOR" || u == u"MERGE" || u == u"SYS_CONNECT_BY_PATH")
            unsupported(u);
        if (u == u"CONNECT" && after && after->isWord("BY"))
            unsupported(QStringLiteral("CONNECT BY"));
        if (u == u"START" && after && after->isWord("WITH"))
            unsupported(QStringLiteral("START WITH"));
        if (u == u"FOR" && after && after->isWord("UPDATE"))
            unsupported(QStringLiteral("SELECT ... FOR UPDATE"));
        if (u == u"DATE" && after && after->kind == TokenKind::String)
            unsupported(QStringLiteral("literal DATE '...'"));
        if (u == u"TIMESTAMP" && after && after->kind == TokenKind::String)
            unsupported(QStringLiteral("literal TIMESTAMP '...'"));
        if (u == u"RETURNING")
            unsupported(QStringLiteral("RETURNING ... INTO"));
        if (u == u"TABLE" && after && after->isSymbol("(")) {
            tableFunction(next, position);
            return;
        }
        noteClause(t);
        out_.push_back(word(u));
        if (u == u"DELETE" && after && !after->isWord("FROM")) {
            // Oracle lets DELETE go without FROM.
            out_.push_back(word(QStringLiteral("FROM")));
            return;
        }
        if (!position.isEmpty() && !isReserved(u))
            aliasAfterTable(next, position, u);
    }

    // TABLE(SCHEMA.PACKAGE.FUNCTION): the rows the package function lists, kept as a table.
    void tableFunction(std::size_t open, const QString& position)
    {
        std::size_t k = open + 1;
        std::vector<Token> parts;
        while (k < in_.size() && isName(in_[k])) {
            parts.push_back(in_[k]);
            if (k + 1 < in_.size() && in_[k + 1].isSymbol("."))
                k += 2;
            else {
                ++k;
                break;
            }
        }
        if (parts.empty() || k >= in_.size() || !in_[k].isSymbol(")"))
            unsupported(QStringLiteral("TABLE(...) com argumentos"));
        QStringList names;
        for (const Token& p : parts)
            names << nameOf(p);
        out_.push_back(quoted(names.join(u'$')));
        skipTo(k);
        aliasAfterTable(k + 1, position.isEmpty() ? QStringLiteral("FROM") : position, nameOf(parts.back()));
    }

    void skipTo(std::size_t k) { skipUntil_ = k; }

    static bool isReserved(const QString& upper)
    {
        static const QSet<QString> more = {QStringLiteral("FROM"), QStringLiteral("TABLE"), QStringLiteral("NULL"),
                                           QStringLiteral("LATERAL"), QStringLiteral("ONLY")};
        return clauseWords().contains(upper) || operatorWords().contains(upper) || more.contains(upper);
    }

    const Catalog& catalog_;
    const std::vector<Token>& in_;
    std::vector<Token> out_;
    std::vector<QString> clause_;
    std::size_t skipUntil_ = 0;  // the last token consumed by a look-ahead
};

std::vector<Token> resolveNames(const Catalog& catalog, const std::vector<Token>& tokens)
{
    return NameResolver(catalog, tokens).run();
}

// ------------------------------------------------------------------ token tree

struct Node {
    Token tok;
    bool group = false;           // a parenthesised list: kids between "(" and ")"
    std::vector<Node> kids;

    bool isOuterMark() const { return !group && tok.isSymbol("(+)"); }
};

std::vector<Node> buildTree(const std::vector<Token>& tokens, std::size_t& pos, bool nested)
{
    std::vector<Node> level;
    while (pos < tokens.size()) {
        const Token& t = tokens[pos];
        if (t.isSymbol("(")) {
            if (pos + 2 < tokens.size() && tokens[pos + 1].isSymbol("+") && tokens[pos + 2].isSymbol(")")) {
                level.push_back({symbol(QStringLiteral("(+)")), false, {}});
                pos += 3;
                continue;
            }
            ++pos;
            Node g{t, true, buildTree(tokens, pos, true)};
            level.push_back(std::move(g));
            continue;
        }
        if (t.isSymbol(")")) {
            if (!nested)
                throw DatabaseError(QStringLiteral("ORA-00907: parêntese direito sobrando"));
            ++pos;
            return level;
        }
        level.push_back({t, false, {}});
        ++pos;
    }
    if (nested)
        throw DatabaseError(QStringLiteral("ORA-00907: falta parêntese direito"));
    return level;
}

void flatten(const std::vector<Node>& level, std::vector<Token>& out)
{
    for (const Node& n : level) {
        if (n.group) {
            out.push_back(symbol(QStringLiteral("(")));
            flatten(n.kids, out);
            out.push_back(symbol(QStringLiteral(")")));
        } else {
            out.push_back(n.tok);
        }
    }
}

bool hasOuterMark(const std::vector<Node>& level)
{
    for (const Node& n : level)
        if (n.isOuterMark())
            return true;
    return false;
}

// ------------------------------------------------------------------ outer joins (+)

void collectQualifiers(const std::vector<Node>& level, QSet<QString>& out)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        const Node& n = level[i];
        if (n.group) {
            collectQualifiers(n.kids, out);
            continue;
        }
        if (isName(n.tok) && i + 2 < level.size() && !level[i + 1].group && level[i + 1].tok.isSymbol(".") &&
            (i == 0 || level[i - 1].group || !level[i - 1].tok.isSymbol(".")))
            out.insert(nameOf(n.tok));
    }
}

using Nodes = std::vector<Node>;

std::vector<Nodes> splitBy(const Nodes& range, const std::function<bool(const Nodes&, std::size_t)>& isSeparator)
{
    std::vector<Nodes> parts(1);
    for (std::size_t i = 0; i < range.size(); ++i) {
        if (isSeparator(range, i)) {
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(range[i]);
    }
    return parts;
}

Nodes rewriteOuterJoinBlock(const Nodes& block)
{
    auto findWord = [&](const char* w, std::size_t from) -> std::size_t {
        for (std::size_t i = from; i < block.size(); ++i)
            if (!block[i].group && block[i].tok.isWord(w))
                return i;
        return block.size();
    };
    const std::size_t fromAt = findWord("FROM", 0);
    const std::size_t whereAt = findWord("WHERE", fromAt);
    if (fromAt == block.size() || whereAt == block.size())
        unsupported(QStringLiteral("junção externa (+) fora da cláusula WHERE"));
    std::size_t whereEnd = block.size();
    for (std::size_t i = whereAt + 1; i < block.size(); ++i) {
        if (!block[i].group && (block[i].tok.isWord("GROUP") || block[i].tok.isWord("ORDER") ||
                                block[i].tok.isWord("HAVING"))) {
            whereEnd = i;
            break;
        }
    }
    for (std::size_t i = 0; i < block.size(); ++i)
        if (block[i].isOuterMark() && (i < whereAt || i >= whereEnd))
            unsupported(QStringLiteral("junção externa (+) fora da cláusula WHERE"));

    // FROM entries and their aliases.
    const Nodes fromRange(block.begin() + fromAt + 1, block.begin() + whereAt);
    std::vector<Nodes> entries =
        splitBy(fromRange, [](const Nodes& r, std::size_t i) { return !r[i].group && r[i].tok.isSymbol(","); });
    std::vector<QString> aliases;
    for (const Nodes& e : entries) {
        if (e.empty())
            unsupported(QStringLiteral("lista FROM vazia"));
        for (const Node& n : e)
            if (!n.group && (n.tok.isWord("JOIN") || n.tok.isWord("ON")))
                unsupported(QStringLiteral("junção externa (+) misturada com JOIN"));
        const Node& lastNode = e.back();
        if (lastNode.group || !isName(lastNode.tok))
            unsupported(QStringLiteral("tabela sem alias numa junção externa (+)"));
        aliases.push_back(nameOf(lastNode.tok));
    }

    // WHERE conjuncts.
    const Nodes whereRange(block.begin() + whereAt + 1, block.begin() + whereEnd);
    std::vector<Nodes> conjuncts;
    {
        Nodes current;
        bool inBetween = false;
        for (const Node& n : whereRange) {
            if (!n.group && n.tok.isWord("BETWEEN"))
                inBetween = true;
            if (!n.group && n.tok.isWord("AND")) {
                if (inBetween) {
                    inBetween = false;
                } else {
                    conjuncts.push_back(current);
                    current.clear();
                    continue;
                }
            }
            current.push_back(n);
        }
        conjuncts.push_back(current);
    }

    std::vector<Nodes> joinConditions(entries.size());
    std::vector<QSet<QString>> dependencies(entries.size());
    std::vector<bool> optional(entries.size(), false);
    std::vector<Nodes> remaining;
    for (Nodes& c : conjuncts) {
        if (!hasOuterMark(c)) {
            remaining.push_back(c);
            continue;
        }
        for (const Node& n : c)
            if (!n.group && n.tok.isWord("OR"))
                unsupported(QStringLiteral("junção externa (+) dentro de OR"));
        QString optionalAlias;
        Nodes cleaned;
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (!c[i].isOuterMark()) {
                cleaned.push_back(c[i]);
                continue;
            }
            if (i < 3 || c[i - 2].group || !c[i - 2].tok.isSymbol(".") || c[i - 3].group || !isName(c[i - 3].tok))
                unsupported(QStringLiteral("junção externa (+) sem coluna qualificada"));
            const QString alias = nameOf(c[i - 3].tok);
            if (!optionalAlias.isEmpty() && optionalAlias != alias)
                unsupported(QStringLiteral("junção externa (+) com duas tabelas opcionais na mesma condição"));
            optionalAlias = alias;
        }
        std::size_t entry = aliases.size();
        for (std::size_t e = 0; e < aliases.size(); ++e)
            if (aliases[e] == optionalAlias)
                entry = e;
        if (entry == aliases.size())
            unsupported(QStringLiteral("junção externa (+) com alias desconhecido ") + optionalAlias);
        optional[entry] = true;
        if (!joinConditions[entry].empty())
            joinConditions[entry].push_back({word(QStringLiteral("AND")), false, {}});
        for (const Node& n : cleaned)
            joinConditions[entry].push_back(n);
        QSet<QString> refs;
        collectQualifiers(cleaned, refs);
        refs.remove(optionalAlias);
        dependencies[entry].unite(refs);
    }

    Nodes out(block.begin(), block.begin() + fromAt + 1);
    QSet<QString> placed;
    bool first = true;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (optional[e])
            continue;
        if (!first)
            out.push_back({symbol(QStringLiteral(",")), false, {}});
        first = false;
        out.insert(out.end(), entries[e].begin(), entries[e].end());
        placed.insert(aliases[e]);
    }
    if (first)
        unsupported(QStringLiteral("junção externa (+) sem tabela obrigatória"));
    std::vector<bool> done(entries.size(), false);
    for (;;) {
        bool progressed = false;
        bool pending = false;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (!optional[e] || done[e])
                continue;
            pending = true;
            // Qualifiers that name no table of this FROM belong to an enclosing query.
            bool ready = true;
            for (const QString& d : dependencies[e])
                ready = ready && (placed.contains(d) || std::find(aliases.begin(), aliases.end(), d) == aliases.end());
            if (!ready)
                continue;
            out.push_back({word(QStringLiteral("LEFT")), false, {}});
            out.push_back({word(QStringLiteral("JOIN")), false, {}});
            out.insert(out.end(), entries[e].begin(), entries[e].end());
            out.push_back({word(QStringLiteral("ON")), false, {}});
            out.insert(out.end(), joinConditions[e].begin(), joinConditions[e].end());
            placed.insert(aliases[e]);
            done[e] = true;
            progressed = true;
        }
        if (!pending)
            break;
        if (!progressed)
            unsupported(QStringLiteral("junções externas (+) circulares"));
    }
    bool whereWritten = false;
    for (const Nodes& c : remaining) {
        if (c.empty())
            continue;
        out.push_back({word(whereWritten ? QStringLiteral("AND") : QStringLiteral("WHERE")), false, {}});
        whereWritten = true;
        Node g{symbol(QStringLiteral("(")), true, c};
        out.push_back(std::move(g));
    }
    out.insert(out.end(), block.begin() + whereEnd, block.end());
    return out;
}

void rewriteOuterJoins(Nodes& level)
{
    for (Node& n : level)
        if (n.group)
            rewriteOuterJoins(n.kids);
    if (!hasOuterMark(level))
        return;
    bool hasSelect = false;
    for (const Node& n : level)
        hasSelect = hasSelect || (!n.group && n.tok.isWord("SELECT"));
    if (!hasSelect)
        unsupported(QStringLiteral("junção externa (+) dentro de uma expressão"));
    // One query block at a time: the set operators separate them.
    Nodes out;
    Nodes block;
    auto flush = [&] {
        if (hasOuterMark(block))
            block = rewriteOuterJoinBlock(block);
        out.insert(out.end(), block.begin(), block.end());
        block.clear();
    };
    for (const Node& n : level) {
        if (!n.group && (n.tok.isWord("UNION") || n.tok.isWord("EXCEPT") || n.tok.isWord("INTERSECT"))) {
            flush();
            out.push_back(n);
            continue;
        }
        block.push_back(n);
    }
    flush();
    level = std::move(out);
}

// ------------------------------------------------------------------ concatenation ||

bool isOperand(const Node& n)
{
    if (n.group)
        return true;
    const TokenKind k = n.tok.kind;
    return k == TokenKind::Word || k == TokenKind::QuotedName || k == TokenKind::String ||
           k == TokenKind::Number || k == TokenKind::Bind;
}

bool isArithmetic(const Node& n)
{
    return !n.group && (n.tok.isSymbol("+") || n.tok.isSymbol("-") || n.tok.isSymbol("*") || n.tok.isSymbol("/"));
}

// The end (exclusive) of the primary expression that starts at i.
std::size_t primaryEnd(const Nodes& level, std::size_t i)
{
    if (i < level.size() && !level[i].group && (level[i].tok.isSymbol("+") || level[i].tok.isSymbol("-")))
        ++i;
    if (i >= level.size())
        unsupported(QStringLiteral("operador || sem operando"));
    const Node& n = level[i];
    if (!n.group && n.tok.isWord("CASE")) {
        int depth = 0;
        for (std::size_t j = i; j < level.size(); ++j) {
            if (level[j].group)
                continue;
            if (level[j].tok.isWord("CASE"))
                ++depth;
            else if (level[j].tok.isWord("END") && --depth == 0)
                return j + 1;
        }
        unsupported(QStringLiteral("CASE sem END"));
    }
    if (n.group)
        return i + 1;
    if (!isOperand(n))
        unsupported(QStringLiteral("operando de || não reconhecido: ") + n.tok.text);
    std::size_t j = i + 1;
    bool name = isName(n.tok);
    while (j + 1 < level.size() && !level[j].group && level[j].tok.isSymbol(".") && !level[j + 1].group &&
           isName(level[j + 1].tok)) {
        j += 2;
        name = true;
    }
    if (name && j < level.size() && level[j].group)
        ++j;  // a function call
    return j;
}

// The start of the primary expression that ends just before `end`.
std::size_t primaryStart(const Nodes& level, std::size_t end)
{
    if (end == 0)
        unsupported(QStringLiteral("operador || sem operando"));
    std::size_t j = end - 1;
    const Node& n = level[j];
    if (!n.group && n.tok.isWord("END")) {
        int depth = 0;
        for (std::size_t k = j + 1; k-- > 0;) {
            if (level[k].group)
                continue;
            if (level[k].tok.isWord("END"))
                ++depth;
            else if (level[k].tok.isWord("CASE") && --depth == 0)
                return k;
        }
        unsupported(QStringLiteral("END sem CASE"));
    }
    if (!isOperand(n))
        unsupported(QStringLiteral("operando de || não reconhecido: ") + n.tok.text);
    if (n.group && j > 0 && !level[j - 1].group && isName(level[j - 1].tok) &&
        !operatorWords().contains(level[j - 1].tok.upper()))
        --j;  // a function call
    while (j >= 2 && !level[j - 1].group && level[j - 1].tok.isSymbol(".") && !level[j - 2].group &&
           isName(level[j - 2].tok))
        j -= 2;
    return j;
}

void rewriteConcatenation(Nodes& level)
{
    for (Node& n : level)
        if (n.group)
            rewriteConcatenation(n.kids);
    for (std::size_t p = 0; p < level.size(); ++p) {
        if (level[p].group || !level[p].tok.isSymbol("||"))
            continue;
        std::size_t start = primaryStart(level, p);
        if (start > 0 && !level[start - 1].group &&
            (level[start - 1].tok.isSymbol("+") || level[start - 1].tok.isSymbol("-"))) {
            // A sign is unary when nothing that could end an operand stands before it.
            const bool unary = start == 1 || !isOperand(level[start - 2]) ||
                               (!level[start - 2].group && operatorWords().contains(level[start - 2].tok.upper()));
            if (!unary)
                unsupported(QStringLiteral("operador || misturado com + ou - sem parênteses"));
            --start;
        }
        if (start > 0 && isArithmetic(level[start - 1]))
            unsupported(QStringLiteral("operador || misturado com * ou / sem parênteses"));
        std::vector<Nodes> operands;
        operands.emplace_back(level.begin() + start, level.begin() + p);
        std::size_t q = p;
        while (q < level.size() && !level[q].group && level[q].tok.isSymbol("||")) {
            const std::size_t e = primaryEnd(level, q + 1);
            operands.emplace_back(level.begin() + q + 1, level.begin() + e);
            q = e;
        }
        if (q < level.size() && !level[q].group && (level[q].tok.isSymbol("*") || level[q].tok.isSymbol("/")))
            unsupported(QStringLiteral("operador || misturado com * ou / sem parênteses"));
        Node args{symbol(QStringLiteral("(")), true, {}};
        for (std::size_t o = 0; o < operands.size(); ++o) {
            if (o > 0)
                args.kids.push_back({symbol(QStringLiteral(",")), false, {}});
            args.kids.insert(args.kids.end(), operands[o].begin(), operands[o].end());
        }
        Nodes replacement{{word(QStringLiteral("ORA_CONCAT")), false, {}}, std::move(args)};
        level.erase(level.begin() + start, level.begin() + q);
        level.insert(level.begin() + start, replacement.begin(), replacement.end());
        p = start + 1;
    }
}

// ------------------------------------------------------------------ Oracle-only functions

// WM_CONCAT(x): Oracle's comma-separated aggregate is SQLite's GROUP_CONCAT(x, ',').
void rewriteAggregates(Nodes& level)
{
    for (std::size_t i = 0; i < level.size(); ++i) {
        Node& n = level[i];
        if (n.group) {
            rewriteAggregates(n.kids);
            continue;
        }
        if (n.tok.isWord("WM_CONCAT") && i + 1 < level.size() && level[i + 1].group) {
            n.tok = word(QStringLiteral("GROUP_CONCAT"));
            level[i + 1].kids.push_back({symbol(QStringLiteral(",")), false, {}});
            level[i + 1].kids.push_back({stringLiteral(QStringLiteral(",")), false, {}});
        }
    }
}

// ------------------------------------------------------------------ statements

// ------------------------------------------------------------------ result column names

// Oracle names a result column that has no alias after its expression: the text in upper
// case without blanks ("SYSDATE", "USER", "NVL(A,0)"). SQLite would name it after the
// translated text, so such columns get that name as an explicit alias.
std::vector<Token> nameSelectItems(const Catalog& catalog, const std::vector<Token>& in)
{
    static const QSet<QString> notAliases = {QStringLiteral("END"),     QStringLiteral("NULL"),
                                             QStringLiteral("SYSDATE"), QStringLiteral("USER"),
                                             QStringLiteral("UID"),     QStringLiteral("SYSTIMESTAMP"),
                                             QStringLiteral("NEXTVAL"), QStringLiteral("CURRVAL"),
                                             QStringLiteral("ROWNUM"),  QStringLiteral("CURRENT_DATE")};
    auto oracleName = [](const std::vector<Token>& item) {
        // SEQ.NEXTVAL is named NEXTVAL.
        if (item.size() >= 3 && (item.back().isWord("NEXTVAL") || item.back().isWord("CURRVAL")) &&
            item[item.size() - 2].isSymbol("."))
            return item.back().upper();
        QString name;
        for (const Token& t : item)
            name += t.kind == TokenKind::QuotedName ? nameOf(t) : t.text.toUpper();
        return name;
    };
    auto isPlainColumn = [&](const std::vector<Token>& item) {
        if (item.empty())
            return true;
        if (item.back().isSymbol("*"))
            return true;
        // NAME or A.NAME or SCHEMA.TABLE.NAME, which is not a routine or a pseudo-column.
        QStringList parts;
        for (std::size_t k = 0; k < item.size(); ++k) {
            if (k % 2 == 0 && !isName(item[k]))
                return false;
            if (k % 2 == 1 && !item[k].isSymbol("."))
                return false;
            if (k % 2 == 0)
                parts << nameOf(item[k]);
        }
        if (item.size() % 2 == 0)
            return false;
        if (notAliases.contains(parts.last()) && item.back().kind == TokenKind::Word)
            return false;
        const bool schemaFirst = catalog.schemas.contains(parts.first());
        if (schemaFirst && catalog.isRoutine && catalog.isRoutine(parts.join(u'$')))
            return false;
        return true;
    };
    auto hasAlias = [&](const std::vector<Token>& item) {
        const std::size_t n = item.size();
        if (n < 2)
            return false;
        const Token& last = item[n - 1];
        const Token& before = item[n - 2];
        if (before.isSymbol("."))
            return false;
        if (last.kind == TokenKind::QuotedName)
            return true;
        return last.kind == TokenKind::Word && !notAliases.contains(last.upper()) &&
               !operatorWords().contains(last.upper()) && !clauseWords().contains(last.upper());
    };

    std::vector<Token> out;
    std::vector<std::size_t> selectDepths;  // depths of the select lists being read
    std::vector<Token> item;
    int depth = 0;
    auto flushItem = [&] {
        if (!item.empty() && !hasAlias(item) && !isPlainColumn(item)) {
            out.insert(out.end(), item.begin(), item.end());
            out.push_back(word(QStringLiteral("AS")));
            out.push_back(quoted(oracleName(item)));
        } else {
            out.insert(out.end(), item.begin(), item.end());
        }
        item.clear();
    };
    for (const Token& t : in) {
        const bool inList = !selectDepths.empty() && selectDepths.back() == std::size_t(depth);
        if (inList) {
            static const QSet<QString> listEnds = {QStringLiteral("FROM"),  QStringLiteral("UNION"),
                                                   QStringLiteral("MINUS"), QStringLiteral("EXCEPT"),
                                                   QStringLiteral("INTERSECT"), QStringLiteral("INTO"),
                                                   QStringLiteral("WHERE"), QStringLiteral("ORDER"),
                                                   QStringLiteral("GROUP")};
            if (t.isSymbol(",") || isOneOf(t, listEnds) || t.isSymbol(")")) {
                flushItem();
                if (!t.isSymbol(","))
                    selectDepths.pop_back();
            } else if (item.empty() && (t.isWord("DISTINCT") || t.isWord("ALL") || t.isWord("UNIQUE"))) {
                out.push_back(t);
                continue;
            } else {
                if (t.isSymbol("("))
                    ++depth;
                item.push_back(t);
                continue;
            }
        } else if (!selectDepths.empty() && depth > int(selectDepths.back())) {
            // inside parentheses of an item
            if (t.isSymbol("("))
                ++depth;
            else if (t.isSymbol(")"))
                --depth;
            item.push_back(t);
            continue;
        }
        if (t.isSymbol("("))
            ++depth;
        else if (t.isSymbol(")"))
            --depth;
        out.push_back(t);
        if (t.isWord("SELECT"))
            selectDepths.push_back(std::size_t(depth));
    }
    flushItem();
    return out;
}

std::vector<Token> translateStatementTokens(const Catalog& catalog, const std::vector<Token>& tokens)
{
    std::vector<Token> resolved = resolveNames(catalog, nameSelectItems(catalog, tokens));
    std::size_t pos = 0;
    Nodes tree = buildTree(resolved, pos, false);
    rewriteOuterJoins(tree);
    rewriteConcatenation(tree);
    rewriteAggregates(tree);
    std::vector<Token> out;
    flatten(tree, out);
    return out;
}

QString transactionEnd(const char* command)
{
    // A savepoint opens a transaction when none is open, so that the COMMIT (or ROLLBACK)
    // that follows always has one to end, as Oracle's does.
    return QStringLiteral("SAVEPOINT ORA_TRANSACAO;\n") + QLatin1String(command);
}

QString translateCall(const Catalog& catalog, const std::vector<Token>& stmt)
{
    std::size_t k = 0;
    QStringList names;
    while (k < stmt.size() && isName(stmt[k])) {
        names << nameOf(stmt[k]);
        if (k + 1 < stmt.size() && stmt[k + 1].isSymbol("."))
            k += 2;
        else {
            ++k;
            break;
        }
    }
    if (names.isEmpty())
        unsupported(QStringLiteral("comando PL/SQL ") + stmt[0].text);
    std::vector<Token> select{word(QStringLiteral("SELECT")), quoted(names.join(u'$'))};
    if (k == stmt.size()) {
        select.push_back(symbol(QStringLiteral("(")));
        select.push_back(symbol(QStringLiteral(")")));
    } else {
        if (!stmt[k].isSymbol("(") || !stmt.back().isSymbol(")"))
            unsupported(QStringLiteral("comando PL/SQL ") + joinTokens(stmt));
        select.insert(select.end(), stmt.begin() + k, stmt.end());
    }
    return joinTokens(translateStatementTokens(catalog, select));
}

const QSet<QString>& controlWords()
{
    static const QSet<QString> words = {
        QStringLiteral("IF"),    QStringLiteral("FOR"),    QStringLiteral("LOOP"),  QStringLiteral("WHILE"),
        QStringLiteral("DECLARE"), QStringLiteral("BEGIN"), QStringLiteral("EXECUTE"), QStringLiteral("RAISE"),
        QStringLiteral("RETURN"), QStringLiteral("EXIT"),  QStringLiteral("CASE"),  QStringLiteral("OPEN"),
        QStringLiteral("FETCH"), QStringLiteral("CLOSE"),  QStringLiteral("GOTO"),  QStringLiteral("EXCEPTION"),
        QStringLiteral("SAVEPOINT"), QStringLiteral("MERGE"), QStringLiteral("SELECT"), QStringLiteral("WITH"),
        QStringLiteral("END"),
    };
    return words;
}

// One statement of a block: NULL, COMMIT, ROLLBACK, INSERT, UPDATE, DELETE or a procedure call.
QStringList translateBlockStatement(const Catalog& catalog, const std::vector<Token>& stmt, bool inLoop)
{
    const Token& head = stmt[0];
    for (const Token& t : stmt)
        if (t.isSymbol(":="))
            unsupported(QStringLiteral("atribuição (:=) em bloco PL/SQL"));
    if (isOneOf(head, controlWords()))
        unsupported(QStringLiteral("comando PL/SQL ") + head.upper() +
                    (head.isWord("SELECT") ? QStringLiteral(" dentro de bloco") : QString()));
    if (head.isWord("NULL") && stmt.size() == 1)
        return {};
    if ((head.isWord("COMMIT") || head.isWord("ROLLBACK")) &&
        (stmt.size() == 1 || (stmt.size() == 2 && stmt[1].isWord("WORK")))) {
        if (inLoop)
            unsupported(QStringLiteral("COMMIT ou ROLLBACK dentro de FOR ... LOOP"));
        // Inside the block's savepoint a transaction is always open; it ends here, and the
        // rest of the block runs under a new savepoint.
        return {head.isWord("COMMIT") ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"),
                QStringLiteral("SAVEPOINT ORA_BLOCO")};
    }
    if (head.isWord("INSERT") || head.isWord("UPDATE") || head.isWord("DELETE"))
        return {joinTokens(translateStatementTokens(catalog, stmt))};
    return {translateCall(catalog, stmt)};
}

using Piece = std::vector<Token>;

// The bind names of some pieces, each once.
QStringList bindNames(const std::vector<Piece>& pieces, std::size_t from, std::size_t to)
{
    QStringList binds;
    for (std::size_t i = from; i < to; ++i) {
        for (const Token& t : pieces[i]) {
            if (t.kind != TokenKind::Bind)
                continue;
            const QString name = t.text.mid(1);
            bool known = false;
            for (const QString& b : binds)
                known = known || b.compare(name, Qt::CaseInsensitive) == 0;
            if (!known)
                binds << name;
        }
    }
    return binds;
}

QStringList bindArguments(const QStringList& binds)
{
    QStringList args;
    for (const QString& b : binds)
        args << stringLiteral(b).text << u':' + b;
    return args;
}

bool startsWith(const Piece& p, const char* first, const char* second = nullptr)
{
    return !p.empty() && p[0].isWord(first) && (!second || (p.size() >= 2 && p[1].isWord(second)));
}

// The index of the END LOOP / END IF that closes the construct opened at `open`.
std::size_t closingPiece(const std::vector<Piece>& pieces, std::size_t open, const char* opener, const char* closer)
{
    int depth = 0;
    for (std::size_t i = open; i < pieces.size(); ++i) {
        if (startsWith(pieces[i], opener) && !startsWith(pieces[i], "END"))
            ++depth;
        else if (startsWith(pieces[i], "END", closer) && --depth == 0)
            return i;
    }
    throw DatabaseError(QStringLiteral("ORA-06550: %1 sem END %2").arg(QLatin1String(opener), QLatin1String(closer)));
}

QStringList translateSequence(const Catalog& catalog, std::vector<Piece>& pieces, std::size_t from, std::size_t to,
                              bool inLoop);

// FOR rec IN (query) LOOP body END LOOP: runs in ORA_FOR_LOOP, which reads the query's rows
// and runs the body once per row with rec.COLUMN bound as :ORA_REC_COLUMN.
QString translateForLoop(const Catalog& catalog, std::vector<Piece>& pieces, std::size_t open, std::size_t close)
{
    const Piece& header = pieces[open];
    if (header.size() < 6 || !isName(header[1]) || !header[2].isWord("IN") || !header[3].isSymbol("(") ||
        !header.back().isWord("LOOP") || !header[header.size() - 2].isSymbol(")"))
        unsupported(QStringLiteral("FOR ... LOOP que não seja FOR registro IN (SELECT ...) LOOP"));
    const QString record = nameOf(header[1]);
    const Piece query(header.begin() + 4, header.end() - 2);
    if (query.empty() || !query[0].isWord("SELECT"))
        unsupported(QStringLiteral("FOR ... LOOP sem SELECT"));

    QStringList recordColumns;
    for (std::size_t i = open + 1; i < close; ++i) {
        Piece replaced;
        const Piece& stmt = pieces[i];
        for (std::size_t k = 0; k < stmt.size(); ++k) {
            if (isName(stmt[k]) && nameOf(stmt[k]) == record && k + 2 < stmt.size() && stmt[k + 1].isSymbol(".") &&
                isName(stmt[k + 2])) {
                const QString column = nameOf(stmt[k + 2]);
                if (!recordColumns.contains(column))
                    recordColumns << column;
                replaced.push_back({TokenKind::Bind, QStringLiteral(":ORA_REC_") + column});
                k += 2;
                continue;
            }
            replaced.push_back(stmt[k]);
        }
        pieces[i] = std::move(replaced);
    }
    const QStringList body = translateSequence(catalog, pieces, open + 1, close, true);
    QStringList binds = bindNames(pieces, open, close);
    QStringList args{stringLiteral(joinTokens(translateStatementTokens(catalog, query))).text,
                     stringLiteral(recordColumns.join(u',')).text, QString::number(body.size())};
    for (const QString& b : body)
        args << stringLiteral(b).text;
    // The record's own columns are bound by the loop, not by the caller.
    QStringList outer;
    for (const QString& b : binds) {
        const QString upper = b.toUpper();
        if (!(upper.startsWith(QStringLiteral("ORA_REC_")) && recordColumns.contains(upper.mid(8))))
            outer << b;
    }
    args << bindArguments(outer);
    return QStringLiteral("SELECT ORA_FOR_LOOP(%1)").arg(args.join(QStringLiteral(", ")));
}

// IF c1 THEN s1 [ELSIF c2 THEN s2]... [ELSE s] END IF: runs in ORA_IF, which evaluates the
// conditions in order and runs the statements of the first that holds (null does not).
QString translateIf(const Catalog& catalog, std::vector<Piece>& pieces, std::size_t open, std::size_t close,
                    bool inLoop)
{
    // The branch heads at this level: IF/ELSIF ... THEN, ELSE.
    std::vector<std::size_t> heads{open};
    int depth = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (startsWith(pieces[i], "IF"))
            ++depth;
        else if (startsWith(pieces[i], "END", "IF"))
            --depth;
        else if (depth == 0 && (startsWith(pieces[i], "ELSIF") || startsWith(pieces[i], "ELSE")))
            heads.push_back(i);
    }
    heads.push_back(close);
    QStringList args{QString::number(heads.size() - 1)};
    for (std::size_t h = 0; h + 1 < heads.size(); ++h) {
        const Piece& head = pieces[heads[h]];
        QString condition = QStringLiteral("NULL");
        if (head[0].isWord("IF") || head[0].isWord("ELSIF")) {
            if (head.size() < 3 || !head.back().isWord("THEN"))
                unsupported(QStringLiteral("IF sem THEN"));
            // SELECT CASE WHEN (condition) THEN 1 ELSE 0 END
            Piece select{word(QStringLiteral("SELECT")), word(QStringLiteral("CASE")), word(QStringLiteral("WHEN")),
                         symbol(QStringLiteral("("))};
            select.insert(select.end(), head.begin() + 1, head.end() - 1);
            select.push_back(symbol(QStringLiteral(")")));
            select.push_back(word(QStringLiteral("THEN")));
            select.push_back({TokenKind::Number, QStringLiteral("1")});
            select.push_back(word(QStringLiteral("ELSE")));
            select.push_back({TokenKind::Number, QStringLiteral("0")});
            select.push_back(word(QStringLiteral("END")));
            condition = stringLiteral(joinTokens(translateStatementTokens(catalog, select))).text;
        } else if (head.size() != 1) {
            unsupported(QStringLiteral("ELSE"));
        }
        const QStringList body = translateSequence(catalog, pieces, heads[h] + 1, heads[h + 1], inLoop);
        args << condition << QString::number(body.size());
        for (const QString& b : body)
            args << stringLiteral(b).text;
    }
    args << bindArguments(bindNames(pieces, open, close));
    return QStringLiteral("SELECT ORA_IF(%1)").arg(args.join(QStringLiteral(", ")));
}

QStringList translateSequence(const Catalog& catalog, std::vector<Piece>& pieces, std::size_t from, std::size_t to,
                              bool inLoop)
{
    QStringList out;
    for (std::size_t i = from; i < to; ++i) {
        if (pieces[i].empty())
            continue;
        if (startsWith(pieces[i], "FOR")) {
            const std::size_t close = closingPiece(pieces, i, "FOR", "LOOP");
            if (close >= to)
                throw DatabaseError(QStringLiteral("ORA-06550: FOR ... LOOP sem END LOOP"));
            out << translateForLoop(catalog, pieces, i, close);
            i = close;
            continue;
        }
        if (startsWith(pieces[i], "IF")) {
            const std::size_t close = closingPiece(pieces, i, "IF", "IF");
            if (close >= to)
                throw DatabaseError(QStringLiteral("ORA-06550: IF sem END IF"));
            out << translateIf(catalog, pieces, i, close, inLoop);
            i = close;
            continue;
        }
        if (startsWith(pieces[i], "END") || startsWith(pieces[i], "ELSIF") || startsWith(pieces[i], "ELSE"))
            throw DatabaseError(QStringLiteral("ORA-06550: %1 fora de lugar").arg(pieces[i][0].upper()));
        out << translateBlockStatement(catalog, pieces[i], inLoop);
    }
    return out;
}

QString translateBlock(const Catalog& catalog, const std::vector<Token>& tokens)
{
    // BEGIN <statements> END [name] ;
    std::size_t last = tokens.size();
    if (last > 0 && tokens[last - 1].isSymbol(";"))
        --last;
    if (last > 0 && tokens[last - 1].kind == TokenKind::Word && !tokens[last - 1].isWord("END") && last >= 2 &&
        tokens[last - 2].isWord("END"))
        --last;  // END name;
    if (last == 0 || !tokens[last - 1].isWord("END"))
        throw DatabaseError(QStringLiteral("ORA-06550: bloco PL/SQL sem END"));
    // Statements end at ";"; the heads of FOR ... LOOP, IF/ELSIF ... THEN and ELSE end where
    // their first statement begins.
    std::vector<Piece> pieces(1);
    int depth = 0;
    for (std::size_t k = 1; k + 1 < last; ++k) {
        const Token& t = tokens[k];
        if (t.isSymbol("("))
            ++depth;
        else if (t.isSymbol(")"))
            --depth;
        if (depth == 0 && t.isSymbol(";")) {
            pieces.emplace_back();
            continue;
        }
        Piece& current = pieces.back();
        current.push_back(t);
        if (depth != 0)
            continue;
        const bool headEnd = (t.isWord("LOOP") && startsWith(current, "FOR")) ||
                             (t.isWord("THEN") && (startsWith(current, "IF") || startsWith(current, "ELSIF"))) ||
                             (t.isWord("ELSE") && current.size() == 1);
        if (headEnd)
            pieces.emplace_back();
    }
    const QStringList out = translateSequence(catalog, pieces, 0, pieces.size(), false);
    if (out.isEmpty())
        return QStringLiteral("SELECT NULL WHERE 0");
    return (QStringList{blockStart()} + out + QStringList{QStringLiteral("RELEASE ORA_BLOCO")})
        .join(QStringLiteral(";\n"));
}

QString translateSetRole(const std::vector<Token>& tokens)
{
    // SET ROLE role [IDENTIFIED BY password]
    if (tokens.size() < 3 || !isName(tokens[2]))
        throw DatabaseError(QStringLiteral("ORA-00922: opção inválida ou ausente em SET ROLE"));
    const QString role = nameOf(tokens[2]);
    QString password;
    std::size_t k = 3;
    if (k < tokens.size()) {
        if (!(tokens[k].isWord("IDENTIFIED") && k + 1 < tokens.size() && tokens[k + 1].isWord("BY")))
            throw DatabaseError(QStringLiteral("ORA-00922: opção inválida ou ausente em SET ROLE"));
        for (k += 2; k < tokens.size(); ++k) {
            const Token& t = tokens[k];
            if (t.isSymbol(";"))
                break;
            password += t.kind == TokenKind::QuotedName ? nameOf(t) : t.text;
        }
    }
    return QStringLiteral("SELECT ORA_SET_ROLE(%1, %2)")
        .arg(stringLiteral(role).text, password.isEmpty() ? QStringLiteral("NULL") : stringLiteral(password).text);
}

} // namespace

QString blockStart()
{
    return QStringLiteral("SAVEPOINT ORA_BLOCO");
}

Translator::Translator(Catalog catalog) : catalog_(std::move(catalog))
{
    for (QString& s : catalog_.schemas)
        s = s.toUpper();
}

QString Translator::translate(const QString& oracleSql)
{
    const auto it = cache_.constFind(oracleSql);
    if (it != cache_.constEnd())
        return it.value();
    bool cacheable = true;
    QString sql = translateUncached(oracleSql, cacheable);
    if (cacheable) {
        if (cache_.size() >= 4096)
            cache_.clear();
        cache_.insert(oracleSql, sql);
    }
    return sql;
}

QString Translator::translateUncached(const QString& oracleSql, bool& cacheable) const
{
    std::vector<Token> tokens = tokenize(oracleSql);
    if (tokens.empty())
        throw DatabaseError(QStringLiteral("ORA-00900: comando SQL vazio"));
    const Token& head = tokens[0];
    if (head.isWord("BEGIN"))
        return translateBlock(catalog_, tokens);
    if (head.isWord("DECLARE"))
        unsupported(QStringLiteral("bloco PL/SQL com DECLARE"));
    if (head.isWord("SET") && tokens.size() > 1 && tokens[1].isWord("ROLE")) {
        cacheable = false;  // the password stays out of the cache
        return translateSetRole(tokens);
    }
    if (!tokens.empty() && tokens.back().isSymbol(";"))
        tokens.pop_back();
    if ((head.isWord("COMMIT") || head.isWord("ROLLBACK")) && tokens.size() <= 2)
        return transactionEnd(head.isWord("COMMIT") ? "COMMIT" : "ROLLBACK");
    if (head.isWord("SELECT") || head.isWord("WITH") || head.isWord("INSERT") || head.isWord("UPDATE") ||
        head.isWord("DELETE") || head.isSymbol("(")) {
        for (const Token& t : tokens)
            if (t.isSymbol(";"))
                throw DatabaseError(QStringLiteral("ORA-00911: caractere inválido (;)"));
        return joinTokens(translateStatementTokens(catalog_, tokens));
    }
    unsupported(QStringLiteral("comando ") + head.text.toUpper());
}

} // namespace data::oracle

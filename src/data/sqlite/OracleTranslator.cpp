/*
 * Turns one Oracle statement into SQLite text and raises an ORA- error for constructs it refuses.
 * Translator::translate answers from its cache or sends SET ROLE, BEGIN blocks, COMMIT or ROLLBACK
 * and plain statements down separate routes. A plain statement has its result columns named and
 * its names resolved on the flat token list, which is then built into a tree of parentheses,
 * rewritten pass by pass and flattened again. FOR and IF in a block become calls carrying the
 * numbers of statements stored through Catalog::keep, and generated gives back the text for such a
 * number.
 */
#include "data/sqlite/OracleTranslator.h"

#include "data/Errors.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace data::oracle {

namespace {

// Being noreturn, it may end a branch of a function that returns a value, and callers may rely on
// the tested condition afterwards.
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

// Quotes inside the name are doubled, so A"B becomes "A""B". nameOf undoes exactly this.
Token quoted(const QString& name)
{
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return {TokenKind::QuotedName, u'"' + inner + u'"'};
}

// Quotes inside the text are doubled, so O'X becomes 'O''X' and the text stays one literal.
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
    // The outer quotes are cut off first and doubled ones halved after that. Since unquoted names
    // come back in upper case, two results can be compared directly: Client and CLIENT are equal,
    // "Client" is neither.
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
    // The set also decides what isColumnReference takes for a column and what nameSelectItems
    // takes for an alias, so a word added here changes those too. AS is in it so that an explicit
    // AS is not itself read as the alias.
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
    // primaryStart needs this to tell NVL (...) from IN (...): in the first the name belongs to
    // the operand, in the second the parenthesis stands alone.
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
    // Both references are kept, so the catalog and the tokens must outlive the resolver. run moves
    // the result out, which makes a resolver good for one run.
    NameResolver(const Catalog& catalog, const std::vector<Token>& in) : catalog_(catalog), in_(in) {}

    std::vector<Token> run()
    {
        // The stack holds the current clause of each open parenthesis, with one entry for the
        // outermost level. A subquery thereby has its own clause, and the outer one is back in
        // force after its closing parenthesis.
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

    // The catalog's callbacks are optional; without this one no name counts as a known routine.
    bool isRoutine(const QString& name) const { return catalog_.isRoutine && catalog_.isRoutine(name); }

    const Token* at(std::size_t k) const { return k < in_.size() ? &in_[k] : nullptr; }

    // Where a table reference stands: "" (not a table position), "FROM", "UPDATE", "DELETE", "INSERT".
    QString tablePosition(std::size_t k) const
    {
        // Decides from the token just before k, so only the first name of a chain may be asked
        // about. In DELETE FROM T the word two places back tells a DELETE from a query; in DELETE
        // T the word DELETE itself stands before the table.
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
        // A comma introduces a table only while the FROM clause of this same parenthesis is being
        // read. In SELECT A, B the clause is SELECT, so B is no table.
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
        // JOIN counts as FROM again after an ON has changed the clause. Words outside the list
        // leave the clause as it was.
        if (u == u"JOIN")
            clause_.back() = QStringLiteral("FROM");
        else if (clauses.contains(u))
            clause_.back() = u;
    }

    // After a table reference in a table position: keep its alias, or give it its own name.
    void aliasAfterTable(std::size_t next, const QString& position, const QString& bareName)
    {
        // SALES.ITEM, with SALES a schema, goes out as "SALES$ITEM", so without an alias a column
        // written ITEM.CODE would no longer find its table; hence "SALES$ITEM" AS "ITEM". An alias
        // already there is kept, and UPDATE and DELETE get AS in front of it, which SQLite's
        // grammar requires there. An INSERT target gets no alias of its own.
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
        // SEQ.NEXTVAL becomes ORA_NEXTVAL('SEQ'): the sequence's name travels as text, not as an
        // identifier.
        out_.push_back(word(which == u"NEXTVAL" ? QStringLiteral("ORA_NEXTVAL") : QStringLiteral("ORA_CURRVAL")));
        out_.push_back(symbol(QStringLiteral("(")));
        out_.push_back(stringLiteral(name));
        out_.push_back(symbol(QStringLiteral(")")));
    }

    void call(const QString& name, std::size_t next)
    {
        out_.push_back(quoted(name));
        // Oracle lets a routine without arguments be called without parentheses, SQLite does not,
        // so an empty pair is added when none follows. When one does follow, the main loop copies
        // it with its arguments.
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
            // The new level starts with no clause, so a comma in an argument list inside FROM is
            // not taken for one between tables.
            clause_.push_back(QString());
            out_.push_back(t);
            return;
        }
        if (t.isSymbol(")")) {
            // The outermost entry is kept even when a closing parenthesis has no partner, because
            // clause_.back() needs one. buildTree reports the imbalance later.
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
                // 7 / 2 becomes 7 * 1.0 / 2 and gives 3.5 instead of 3. The slash itself is
                // written by the common push below, and rewriteDivision later finds it there.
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
        // end stops on the first token after the chain. A.B.C covers five tokens, so with k = 0 it
        // ends at 5; a dot that no name follows, as in T.*, is left to the next step.
        std::size_t end = k + 1;
        while (end + 1 < in_.size() && in_[end].isSymbol(".") && isName(in_[end + 1])) {
            parts.push_back(in_[end + 1]);
            end += 2;
        }
        // The position must be asked for while k still points at the first name, because the
        // assignment below moves k to the last one.
        const QString position = tablePosition(k);
        const std::size_t next = end;
        // run adds one after each step, so k is left on the chain's last token.
        k = end - 1;

        if (parts.size() == 1 && t.kind == TokenKind::Word) {
            single(t, position, next);
            return;
        }

        const QString last = nameOf(parts.back());
        // A schema in front is folded into the name with $: S.X becomes "S$X" and S.P.F becomes
        // "S$P$F". The order of the checks matters: a table position wins over a routine, and a
        // following parenthesis makes a call even of a name the catalog does not know.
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
                // Tested before the routine check, or S.SEQ.NEXTVAL would be read as a routine or
                // as a column named NEXTVAL.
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

        // k now stands on the last part, so for two parts k - 2 is the first name and k - 3 the
        // token before it. That token must be SET or a comma and an = must follow, which keeps P.X
        // on the right side of SET A = P.X qualified.
        if (parts.size() == 2 && clause_.back() == u"SET" && k >= 3 && at(next) && at(next)->isSymbol("=") &&
            (in_[k - 3].isWord("SET") || in_[k - 3].isSymbol(","))) {
            // UPDATE T P SET P.COLUMN = ...: SQLite names the assigned column alone.
            out_.push_back(parts[1].kind == TokenKind::Word ? word(last) : parts[1]);
            return;
        }
        if (parts.size() >= 2 && (last == u"NEXTVAL" || last == u"CURRVAL")) {
            // All parts but the last name the sequence, so PKG.SEQ.NEXTVAL asks for 'PKG$SEQ'.
            QStringList names;
            for (std::size_t p = 0; p + 1 < parts.size(); ++p)
                names << nameOf(parts[p]);
            sequence(names.join(u'$'), last);
            return;
        }
        // An ordinary chain is copied with its unquoted names in upper case. Only a quoted name
        // standing alone can still need an alias here, since single words went to single and
        // schema names were dealt with above.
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
        // These three words are functions without parentheses in Oracle and all become the same
        // call. nameSelectItems has run before, so a result column still carries the word the
        // statement used.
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
            // The clause is noted under the Oracle word, then SQLite's name for the same operator
            // is written. The later passes look for EXCEPT, so this has to happen before the tree
            // is built.
            noteClause(t);
            out_.push_back(word(QStringLiteral("EXCEPT")));
            return;
        }
        // The stand-in's own functions (ORA_IF, ORA_FOR_LOOP...) take statements it wrote
        // itself: a text from outside cannot name them.
        if (u.startsWith(QLatin1String("ORA_")) && after && after->isSymbol("("))
            throw DatabaseError(QStringLiteral("ORA-00904: \"%1\": identificador inválido").arg(u), 904);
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
        // The word after DELETE then finds DELETE before it in the input, and tablePosition still
        // sees a table there although the added FROM exists only in the output.
        if (u == u"DELETE" && after && !after->isWord("FROM")) {
            // Oracle lets DELETE go without FROM.
            out_.push_back(word(QStringLiteral("FROM")));
            return;
        }
        // A keyword can stand where a table is looked for: in DELETE FROM T the word FROM comes
        // right after DELETE. Without the check it would be given an alias of its own.
        if (!position.isEmpty() && !isReserved(u))
            aliasAfterTable(next, position, u);
    }

    // TABLE(SCHEMA.PACKAGE.FUNCTION): the rows the package function lists, kept as a table.
    void tableFunction(std::size_t open, const QString& position)
    {
        // Reads one chain of names that must be closed at once by a parenthesis; an argument list
        // leads to the refusal below. TABLE(S.P.F) becomes "S$P$F" with the alias "F".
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
        // step has already set k to the word TABLE. run jumps on to the closing parenthesis noted
        // here, so the tokens inside are not copied a second time.
        skipTo(k);
        aliasAfterTable(k + 1, position.isEmpty() ? QStringLiteral("FROM") : position, nameOf(parts.back()));
    }

    void skipTo(std::size_t k) { skipUntil_ = k; }

    static bool isReserved(const QString& upper)
    {
        // FROM, TABLE, NULL, LATERAL and ONLY are in neither shared set but can follow a word that
        // announces a table.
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
    // For a group this holds the opening parenthesis, so a test on tok alone would see a symbol;
    // the passes check group first.
    Token tok;
    bool group = false;           // a parenthesised list: kids between "(" and ")"
    std::vector<Node> kids;

    bool isOuterMark() const { return !group && tok.isSymbol("(+)"); }
};

// Deeper nesting than any statement of the suite: refused before it can exhaust the stack.
constexpr int kMaxNesting = 200;

std::vector<Node> buildTree(const std::vector<Token>& tokens, std::size_t& pos, bool nested, int depth = 0)
{
    // Parsing and the later passes recurse once per level, so the limit set here bounds them as
    // well. Depth 200 is accepted, depth 201 raises.
    if (depth > kMaxNesting)
        throw DatabaseError(QStringLiteral("ORA-00900: construção não suportada pelo banco de dados embutido: "
                                           "mais de %1 parênteses aninhados").arg(kMaxNesting));
    std::vector<Node> level;
    while (pos < tokens.size()) {
        const Token& t = tokens[pos];
        if (t.isSymbol("(")) {
            // The three tokens of (+) become one node before the parenthesis can open a group.
            // Later code finds the mark as a neighbour of its column instead of a group holding a
            // plus sign.
            if (pos + 2 < tokens.size() && tokens[pos + 1].isSymbol("+") && tokens[pos + 2].isSymbol(")")) {
                level.push_back({symbol(QStringLiteral("(+)")), false, {}});
                pos += 3;
                continue;
            }
            ++pos;
            Node g{t, true, buildTree(tokens, pos, true, depth + 1)};
            level.push_back(std::move(g));
            continue;
        }
        if (t.isSymbol(")")) {
            if (!nested)
                throw DatabaseError(QStringLiteral("ORA-00907: parêntese direito sobrando"));
            // pos is shared by all levels: the nested call consumes its own closing parenthesis,
            // and the caller goes on right after it.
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
    // Undoes buildTree: the parentheses a group does not keep as nodes are written again around
    // its kids.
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
    // Looks at this level only; marks inside groups are dealt with when their own level is
    // rewritten.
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
        // Only the first name of a chain counts: A.B.C adds A, because B has a dot before it. A
        // name without a dot says nothing about its table and is left out.
        if (isName(n.tok) && i + 2 < level.size() && !level[i + 1].group && level[i + 1].tok.isSymbol(".") &&
            (i == 0 || level[i - 1].group || !level[i - 1].tok.isSymbol(".")))
            out.insert(nameOf(n.tok));
    }
}

using Nodes = std::vector<Node>;

std::vector<Nodes> splitBy(const Nodes& range, const std::function<bool(const Nodes&, std::size_t)>& isSeparator)
{
    // There is one part from the start, so an empty range gives one empty part, and so do two
    // separators in a row. Callers must expect empty parts.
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
    // Searching on this level only skips the FROM and WHERE of subqueries, which sit inside
    // groups.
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
    // Only marks between WHERE and the clause after it can be moved into an ON; one in the select
    // list or under ORDER BY is refused rather than lost.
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
        // resolveNames has given the table references their aliases, so the last node of an entry
        // is its alias. A subquery in FROM without one ends in a group and is refused.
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
        // The AND of BETWEEN belongs to its own condition: A.X BETWEEN 1 AND 5 AND A.Y = 2 gives
        // two conjuncts, not three.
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

    // These three run parallel to entries and aliases: what goes into each entry's ON, which other
    // names that text uses, and whether the entry is optional at all.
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
        // A mark follows ALIAS . COLUMN, so the alias lies three nodes before it. The marks are
        // left out of the copy, and the other marks of the same condition must name the same
        // alias, since one ON belongs to one joined table.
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
        // One marked condition is enough to make the table optional. Further ones are added to the
        // same ON with AND; B.KIND(+) = 5 goes there too, although it names no other table.
        optional[entry] = true;
        if (!joinConditions[entry].empty())
            joinConditions[entry].push_back({word(QStringLiteral("AND")), false, {}});
        for (const Node& n : cleaned)
            joinConditions[entry].push_back(n);
        // The table's own alias is taken out, or the entry would wait for itself below. What is
        // left must stand earlier in FROM, because an ON can only use tables already joined.
        QSet<QString> refs;
        collectQualifiers(cleaned, refs);
        refs.remove(optionalAlias);
        dependencies[entry].unite(refs);
    }

    // The text up to and including FROM is copied, then the tables without a mark, joined by
    // commas in their old order. The LEFT JOINs attach to that list, so at least one such table is
    // needed.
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
    // Each pass joins the tables whose dependencies are placed. With FROM A, C, B where C hangs on
    // B and B on A, the first pass skips C and places B, the second places C. A pass that places
    // nothing while some are pending means they wait for each other, and that is refused instead
    // of looping on.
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
    // Conditions without a mark go back to WHERE, the first behind WHERE and the rest behind AND.
    // When none is left, no WHERE is written.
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
    // Inner levels come first, so a subquery is already in its final form when the block around it
    // is copied.
    for (Node& n : level)
        if (n.group)
            rewriteOuterJoins(n.kids);
    if (!hasOuterMark(level))
        return;
    // Marks without a SELECT on the same level sit in function arguments or a parenthesised
    // condition, as in NVL(B.X(+), 0). No FROM is at hand there to move them to.
    bool hasSelect = false;
    for (const Node& n : level)
        hasSelect = hasSelect || (!n.group && n.tok.isWord("SELECT"));
    if (!hasSelect)
        unsupported(QStringLiteral("junção externa (+) dentro de uma expressão"));
    // One query block at a time: the set operators separate them.
    Nodes out;
    Nodes block;
    // Blocks without a mark pass through unchanged, so only the affected half of a UNION is
    // rebuilt. Clearing the block afterwards readies it for the next half.
    auto flush = [&] {
        if (hasOuterMark(block))
            block = rewriteOuterJoinBlock(block);
        out.insert(out.end(), block.begin(), block.end());
        block.clear();
    };
    for (const Node& n : level) {
        // MINUS is already EXCEPT here. The ALL of UNION ALL falls into the next block as its
        // first node and is copied back in front of that block's SELECT.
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
    // Keywords are words too and pass this test, so callers that must not take THEN or AND for an
    // operand check operatorWords as well.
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
    // A sign directly after the operator belongs to the operand, so in A || -1 the operand is the
    // sign and the number together.
    if (i < level.size() && !level[i].group && (level[i].tok.isSymbol("+") || level[i].tok.isSymbol("-")))
        ++i;
    if (i >= level.size())
        unsupported(QStringLiteral("operador || sem operando"));
    const Node& n = level[i];
    if (!n.group && n.tok.isWord("CASE")) {
        // The first CASE raises the depth to 1 and only its own END brings it back to 0; the END
        // of a nested CASE stops at 1. Groups are skipped, as their CASE and END pair up inside.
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
    // Takes the rest of a dotted chain two nodes at a time, the dot and the name after it, so
    // S.T.C counts as one operand.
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
        // Mirrors the forward search, counting END up and CASE down. The test decrements k before
        // the body runs, so the walk starts on END itself and includes index 0 without the
        // unsigned index wrapping.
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
    // In NVL(A, 0) || B the group before the operator pulls in the name before it, while in X IN
    // (1, 2) the word IN stays outside. The loop below then walks back over a dotted prefix such
    // as PKG.F(...).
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
    // Collects a whole chain into one call: A || B || C becomes ORA_CONCAT(A, B, C). SQLite's own
    // operator answers null as soon as one side is null, where Oracle takes a null as empty text.
    // Groups are done first, so arguments are already rewritten when they are moved.
    for (Node& n : level)
        if (n.group)
            rewriteConcatenation(n.kids);
    for (std::size_t p = 0; p < level.size(); ++p) {
        if (level[p].group || !level[p].tok.isSymbol("||"))
            continue;
        std::size_t start = primaryStart(level, p);
        // Oracle gives +, - and || the same rank and works from left to right, so A + B || C means
        // (A + B) || C. Taking B alone as the left operand would change that, hence the refusal. A
        // sign, as in X = -A || B, is drawn into the operand instead.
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
        // q stands on an operator at the top of each round and on the first node after the chain
        // at the end. Operands are copied, so the erase below may drop the originals.
        while (q < level.size() && !level[q].group && level[q].tok.isSymbol("||")) {
            const std::size_t e = primaryEnd(level, q + 1);
            operands.emplace_back(level.begin() + q + 1, level.begin() + e);
            q = e;
        }
        // Oracle lets * and / bind tighter than ||, so in A || B * 2 the product comes first. A +
        // or - here needs no refusal: from left to right A || B + 1 is (A || B) + 1, which is what
        // the call followed by + 1 says.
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
        // The call takes two nodes, the name at start and its arguments at start + 1; the loop
        // goes on after them.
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

// ------------------------------------------------------------------ Oracle's answers

// The end (exclusive) of the operand that starts at i, or i when none is recognised there.
std::size_t operandEnd(const Nodes& level, std::size_t i)
{
    // Lets rewriteDivision ask for an operand without failing. What primaryEnd refuses is reported
    // as length zero, and the divisor then stays as written.
    try {
        return primaryEnd(level, i);
    } catch (const DatabaseError&) {
        return i;
    }
}

Node wordNode(const char* text)
{
    return {word(QString::fromLatin1(text)), false, {}};
}

// ORDER BY: Oracle sorts nulls after every value in ascending order and before them in
// descending order, where SQLite does the opposite. Each sort key without NULLS FIRST/LAST
// gets Oracle's placement written out.
void rewriteNullOrdering(Nodes& level)
{
    for (Node& n : level)
        if (n.group)
            rewriteNullOrdering(n.kids);
    static const QSet<QString> orderEnds = {QStringLiteral("LIMIT"),  QStringLiteral("OFFSET"),
                                            QStringLiteral("UNION"),  QStringLiteral("INTERSECT"),
                                            QStringLiteral("EXCEPT"), QStringLiteral("FETCH"),
                                            QStringLiteral("FOR"),    QStringLiteral("ROWS"),
                                            QStringLiteral("RANGE"),  QStringLiteral("GROUPS")};
    for (std::size_t i = 0; i + 1 < level.size(); ++i) {
        if (level[i].group || !level[i].tok.isWord("ORDER") || level[i + 1].group || !level[i + 1].tok.isWord("BY"))
            continue;
        std::size_t start = i + 2;
        std::size_t j = start;
        // Ends the sort key [start, end) and returns where it ends after any insertion. start is
        // captured by reference, so it must be set to the next key after each call.
        auto closeKey = [&](std::size_t end) {
            if (end == start)
                return end;
            // A key that already says NULLS FIRST or NULLS LAST has NULLS second from its end and
            // is kept.
            if (end - start >= 2 && !level[end - 2].group && level[end - 2].tok.isWord("NULLS"))
                return end;
            // A DESC, B becomes A DESC NULLS FIRST, B NULLS LAST. Only the key's last node can be
            // its direction, so looking at that one is enough.
            const bool descending = !level[end - 1].group && level[end - 1].tok.isWord("DESC");
            level.insert(level.begin() + end, {wordNode("NULLS"), wordNode(descending ? "FIRST" : "LAST")});
            return end + 2;
        };
        while (j < level.size()) {
            const Node& n = level[j];
            if (!n.group && (n.tok.isSymbol(";") || (n.tok.kind == TokenKind::Word && orderEnds.contains(n.tok.upper()))))
                break;
            if (!n.group && n.tok.isSymbol(",")) {
                // closeKey may push the comma two places to the right; the index it returns is the
                // comma's new place, and the next key starts one after it.
                j = closeKey(j) + 1;
                start = j;
                continue;
            }
            ++j;
        }
        // The last key has no comma behind it and is closed here, after which the search for
        // another ORDER BY goes on past the inserted words.
        i = closeKey(j);
    }
}

// a / b: Oracle refuses a zero divisor (ORA-01476) where SQLite answers null. A divisor
// that is a non-zero number literal needs no check.
void rewriteDivision(Nodes& level)
{
    for (Node& n : level)
        if (n.group)
            rewriteDivision(n.kids);
    for (std::size_t p = 0; p + 1 < level.size(); ++p) {
        if (level[p].group || !level[p].tok.isSymbol("/"))
            continue;
        // The operand includes a sign, a dotted name and a call's arguments, so A / T.B is checked
        // as a whole, not only its first name.
        const std::size_t end = operandEnd(level, p + 1);
        if (end == p + 1)
            continue;
        // One node only: A / 2 stays as it is, while A / 0, and also A / -2 with its two nodes,
        // get the check.
        if (end == p + 2 && !level[p + 1].group && level[p + 1].tok.kind == TokenKind::Number &&
            level[p + 1].tok.text.toDouble() != 0)
            continue;
        Node args{symbol(QStringLiteral("(")), true, Nodes(level.begin() + p + 1, level.begin() + end)};
        level.erase(level.begin() + p + 1, level.begin() + end);
        level.insert(level.begin() + p + 1, {wordNode("ORA_DIVISOR"), std::move(args)});
        // Skips the name and the arguments just inserted. A second slash, as in A / B / C, is then
        // met at its new place.
        p += 2;
    }
}

bool isComparison(const Node& n)
{
    if (n.group || n.tok.kind != TokenKind::Symbol)
        return false;
    static const QSet<QString> ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                      QStringLiteral("<"), QStringLiteral(">"),  QStringLiteral("<="),
                                      QStringLiteral(">=")};
    return ops.contains(n.tok.text);
}

// A column named alone (A, T.A, "Código"): the range [from, to) of one name chain.
bool isColumnReference(const Nodes& level, std::size_t from, std::size_t to)
{
    // A chain of n names has n - 1 dots, so its length is odd: names stand at even offsets, dots
    // at odd ones. Any group in the range means a call or an expression.
    if (to <= from || (to - from) % 2 == 0)
        return false;
    for (std::size_t k = from; k < to; ++k) {
        const Node& n = level[k];
        if (n.group)
            return false;
        if ((k - from) % 2 == 1 ? !n.tok.isSymbol(".") : !isName(n.tok))
            return false;
    }
    const Token& last = level[to - 1].tok;
    if (last.kind == TokenKind::Word && (operatorWords().contains(last.upper()) || clauseWords().contains(last.upper()) ||
                                         last.isWord("NULL")))
        return false;
    return true;
}

bool isValueOperand(const Node& n)
{
    return !n.group && (n.tok.kind == TokenKind::Bind || n.tok.kind == TokenKind::String);
}

// Whether the node ends the operand before it: an operator that binds tighter than a
// comparison stands there instead.
bool bindsTighter(const Node& n)
{
    return !n.group && (isArithmetic(n) || n.tok.isSymbol("||") || n.tok.isSymbol("."));
}

// COLUMN <op> :VALUE (or 'text'): Oracle converts the text to a number when the column is a
// number and refuses a text that is not one (ORA-01722); SQLite would compare silently and
// find nothing. A column known to be a number in every table gets the value converted once
// (the comparison still uses the column's index); any other column name is compared through
// a conversion that looks at the column's value.
void rewriteNumberComparisons(const Catalog& catalog, Nodes& level, bool inCondition)
{
    static const QSet<QString> conditionClauses = {QStringLiteral("WHERE"), QStringLiteral("ON"),
                                                   QStringLiteral("HAVING"), QStringLiteral("WHEN"),
                                                   QStringLiteral("CONNECT")};
    // Tracks whether = compares or assigns. WHERE, ON, HAVING and WHEN turn it on; SET, SELECT,
    // THEN and the like turn it off, so SET A = :X is left alone. A group inherits the state at
    // the point where it opens.
    bool condition = inCondition;
    for (std::size_t p = 0; p < level.size(); ++p) {
        Node& n = level[p];
        if (n.group) {
            rewriteNumberComparisons(catalog, n.kids, condition);
            continue;
        }
        if (n.tok.kind == TokenKind::Word) {
            const QString u = n.tok.upper();
            if (conditionClauses.contains(u))
                condition = true;
            else if (clauseWords().contains(u) || u == u"SET" || u == u"THEN" || u == u"ELSE" || u == u"END")
                condition = false;
            continue;
        }
        if (!condition || !isComparison(n) || p == 0 || p + 1 >= level.size())
            continue;
        // The two sides: a column reference on one, a bind or text literal alone on the other.
        std::size_t columnFrom = p, columnTo = p, valueAt = 0;
        // The value must stand alone: in A = :X + 1 the bind is only part of the right side.
        // Likewise, when something binding tighter stands before the column, as in B + A = :X, the
        // column is not the whole left side.
        if (isValueOperand(level[p + 1]) && (p + 2 >= level.size() || !bindsTighter(level[p + 2]))) {
            std::size_t from = p - 1;
            while (from >= 2 && !level[from - 1].group && level[from - 1].tok.isSymbol(".")) from -= 2;
            if (from == 0 || !bindsTighter(level[from - 1])) {
                columnFrom = from;
                columnTo = p;
                valueAt = p + 1;
            }
        } else if (isValueOperand(level[p - 1]) && (p < 2 || !bindsTighter(level[p - 2]))) {
            // The mirrored case, :X = T.A. to moves past the dotted name, and a group right behind
            // it would make it a function call, which is no column.
            std::size_t to = p + 2;
            while (to + 1 < level.size() && !level[to].group && level[to].tok.isSymbol(".")) to += 2;
            if (to >= level.size() || (!bindsTighter(level[to]) && !level[to].group)) {
                columnFrom = p + 1;
                columnTo = std::min(to, level.size());
                valueAt = p - 1;
            }
        }
        if (columnTo == columnFrom || !isColumnReference(level, columnFrom, columnTo))
            continue;
        const Token& column = level[columnTo - 1].tok;
        // The catalog is asked by bare column name in upper case, without the table. A quoted
        // column is not looked up and takes the general form below.
        const bool knownNumber = column.kind == TokenKind::Word && catalog.isNumberColumn &&
                                 catalog.isNumberColumn(column.upper());
        Node args{symbol(QStringLiteral("(")), true, {}};
        // With CODE a known number column, CODE = :X becomes CODE = ORA_NUMERO_IMPLICITO(:X). With
        // a name the catalog does not know it becomes CODE = ORA_COMPARAVEL(CODE, :X), where the
        // column is passed along as first argument.
        if (!knownNumber) {
            if (column.kind == TokenKind::Word && catalog.isColumn && catalog.isColumn(column.upper()))
                continue;  // a column of text or dates: nothing to convert
            args.kids.insert(args.kids.end(), level.begin() + columnFrom, level.begin() + columnTo);
            args.kids.push_back({symbol(QStringLiteral(",")), false, {}});
        }
        args.kids.push_back(level[valueAt]);
        // The value's node becomes the argument group and the function's name is inserted in front
        // of it, so the level grows by one node.
        level[valueAt] = std::move(args);
        level.insert(level.begin() + valueAt, wordNode(knownNumber ? "ORA_NUMERO_IMPLICITO" : "ORA_COMPARAVEL"));
        // With the value on the left the insertion has pushed the operator one place on, so p
        // follows it first. The second step passes the node after the operator, which needs no
        // look of its own.
        if (valueAt < p)
            ++p;
        ++p;
    }
}

// ------------------------------------------------------------------ IN (SELECT ...)

bool isWordNode(const Node& n, const char* upper)
{
    return !n.group && n.tok.isWord(upper);
}

// A query: its rows are read, none are written.
bool isQuery(const std::vector<Token>& tokens)
{
    // A parenthesis at the start opens a query as well, as in (SELECT ...) UNION (SELECT ...).
    return !tokens.empty() && (tokens[0].isWord("SELECT") || tokens[0].isWord("WITH") || tokens[0].isSymbol("("));
}

// Where the condition that starts at `from`, after WHERE or ON, ends.
std::size_t conditionEnd(const Nodes& level, std::size_t from)
{
    static const QSet<QString> ends = {
        QStringLiteral("GROUP"),   QStringLiteral("ORDER"),   QStringLiteral("HAVING"),  QStringLiteral("UNION"),
        QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"), QStringLiteral("MINUS"), QStringLiteral("LIMIT"),
        QStringLiteral("OFFSET"),  QStringLiteral("FETCH"),   QStringLiteral("FOR"),     QStringLiteral("WINDOW"),
        QStringLiteral("CONNECT"), QStringLiteral("START"),   QStringLiteral("RETURNING"), QStringLiteral("WHERE"),
        QStringLiteral("ON"),      QStringLiteral("USING"),   QStringLiteral("JOIN"),    QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),   QStringLiteral("INNER"),   QStringLiteral("FULL"),    QStringLiteral("CROSS"),
        QStringLiteral("NATURAL"),
    };
    // A comma ends the condition too: after JOIN B ON A.X = B.X a comma leads to the next table.
    // Groups are passed over, so the end is found on the level where the condition began.
    for (std::size_t i = from; i < level.size(); ++i) {
        const Node& n = level[i];
        if (!n.group && (n.tok.isSymbol(";") || n.tok.isSymbol(",") || isOneOf(n.tok, ends)))
            return i;
    }
    return level.size();
}

// The subquery of `column IN (subquery)` as the subquery of an EXISTS that holds for the
// same rows, or nothing when the two could answer differently. The subquery reads one column
// (a column named alone) from its FROM clause, filtered or not, and nothing that changes which
// values it gives (grouping, set operators, limits); none of its tables is named as the
// column's qualifier, which would then name that table instead of the outer query's.
std::optional<Nodes> existsSubquery(const Nodes& column, const Nodes& kids)
{
    static const QSet<QString> changesValues = {
        QStringLiteral("GROUP"),  QStringLiteral("HAVING"),  QStringLiteral("ORDER"),   QStringLiteral("UNION"),
        QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("MINUS"), QStringLiteral("LIMIT"),
        QStringLiteral("OFFSET"), QStringLiteral("FETCH"),   QStringLiteral("WINDOW"),  QStringLiteral("CONNECT"),
        QStringLiteral("START"),  QStringLiteral("FOR"),     QStringLiteral("SELECT"),  QStringLiteral("INTO"),
    };
    if (kids.empty() || !isWordNode(kids[0], "SELECT"))
        return std::nullopt;
    std::size_t select = 1;
    // DISTINCT and ALL are dropped, because whether a row exists does not depend on how often it
    // appears.
    if (select < kids.size() && (isWordNode(kids[select], "DISTINCT") || isWordNode(kids[select], "ALL")))
        ++select;
    std::size_t from = select;
    while (from < kids.size() && !isWordNode(kids[from], "FROM"))
        ++from;
    // The select list must be one plain column. A second column, an expression or an alias breaks
    // the name-dot-name pattern and keeps the IN.
    if (from == kids.size() || !isColumnReference(kids, select, from))
        return std::nullopt;
    std::size_t where = kids.size();
    // Goes over the whole rest, the WHERE part included, but only on this level: a GROUP BY in a
    // deeper subquery does not change which values this one gives. The first WHERE is remembered
    // as the end of the table list.
    for (std::size_t k = from + 1; k < kids.size(); ++k) {
        const Node& n = kids[k];
        if (n.group)
            continue;
        if (n.tok.isSymbol(";") || isOneOf(n.tok, changesValues))
            return std::nullopt;
        if (where == kids.size() && n.tok.isWord("WHERE"))
            where = k;
    }
    if (where == from + 1)
        return std::nullopt;
    const QString qualifier = nameOf(column[0].tok).toUpper();
    // Compares the qualifier with each name in FROM, table names and aliases alike. T.A IN (SELECT
    // B FROM T) is therefore kept: inside EXISTS, T.A would mean the inner T. Ignoring case can
    // only refuse more, not accept more.
    for (std::size_t k = from + 1; k < where; ++k)
        if (!kids[k].group && isName(kids[k].tok) && nameOf(kids[k].tok).toUpper() == qualifier)
            return std::nullopt;

    // SELECT 1 FROM <tables> WHERE (<condition>) AND <column> = <its column>
    Nodes out{wordNode("SELECT"), {{TokenKind::Number, QStringLiteral("1")}, false, {}}};
    out.insert(out.end(), kids.begin() + from, kids.begin() + where);
    out.push_back(wordNode("WHERE"));
    if (where < kids.size()) {
        // The old condition gets parentheses because the AND added behind it would otherwise bind
        // to the last part of an OR: X OR Y AND T.A = B is not (X OR Y) AND T.A = B.
        out.push_back({symbol(QStringLiteral("(")), true, Nodes(kids.begin() + where + 1, kids.end())});
        out.push_back(wordNode("AND"));
    }
    out.insert(out.end(), column.begin(), column.end());
    out.push_back({symbol(QStringLiteral("=")), false, {}});
    out.insert(out.end(), kids.begin() + select, kids.begin() + from);
    return out;
}

std::size_t rewriteInCondition(Nodes& level, std::size_t from, std::size_t to);

// One term of a condition, [from, to): `Q.COLUMN IN (subquery)` becomes EXISTS; a condition
// in parentheses is looked into. Returns how many nodes the term lost.
std::size_t rewriteInTerm(Nodes& level, std::size_t from, std::size_t to)
{
    // A parenthesised term is itself a condition of terms, and rewriteOuterJoinBlock wraps its
    // conditions this way. A group that starts with SELECT or WITH is a subquery, which
    // rewriteInSubqueries visits by itself. Changes inside leave the length of this level alone,
    // hence 0.
    if (to - from == 1 && level[from].group) {
        Nodes& kids = level[from].kids;
        if (!kids.empty() && !isWordNode(kids[0], "SELECT") && !isWordNode(kids[0], "WITH"))
            rewriteInCondition(kids, 0, kids.size());
        return 0;
    }
    // Exactly five nodes: Q . COLUMN IN (...). A NOT before or within the term makes six and keeps
    // the IN. The qualifier is required because a bare column could be found in the subquery's own
    // tables once it is moved inside.
    if (to - from != 5 || !isColumnReference(level, from, from + 3) || !isWordNode(level[from + 3], "IN") ||
        !level[from + 4].group)
        return 0;
    const Nodes column(level.begin() + from, level.begin() + from + 3);
    std::optional<Nodes> exists = existsSubquery(column, level[from + 4].kids);
    if (!exists)
        return 0;
    // The column and the subquery have been copied by now, so their nodes may be overwritten. Five
    // nodes become two, EXISTS and its group, which is the 3 returned.
    level[from] = wordNode("EXISTS");
    level[from + 1] = {symbol(QStringLiteral("(")), true, std::move(*exists)};
    level.erase(level.begin() + from + 2, level.begin() + to);
    return 3;
}

// The terms of a condition [from, to), joined by AND and OR, each looked at; returns the
// condition's new end. A term under NOT, inside CASE or compared with something is no term
// of its own here, so it keeps its IN: there null and false would answer differently.
std::size_t rewriteInCondition(Nodes& level, std::size_t from, std::size_t to)
{
    std::size_t start = from;
    int cases = 0;
    bool between = false;
    // Runs one step past the last node so that the final term, which no AND or OR follows, is
    // closed too. The AND of a BETWEEN and whatever stands inside CASE ... END are no boundaries.
    for (std::size_t i = from; i <= to; ++i) {
        bool boundary = i == to;
        if (!boundary && !level[i].group) {
            const Token& t = level[i].tok;
            if (t.isWord("CASE"))
                ++cases;
            else if (t.isWord("END") && cases > 0)
                --cases;
            else if (cases == 0 && t.isWord("BETWEEN"))
                between = true;
            else if (cases == 0 && between && t.isWord("AND"))
                between = false;
            else if (cases == 0 && (t.isWord("AND") || t.isWord("OR")))
                boundary = true;
        }
        if (!boundary)
            continue;
        const std::size_t lost = rewriteInTerm(level, start, i);
        // The erased nodes lie before the boundary, so both indexes move back by the same amount.
        // With a term at 1 to 5 and AND at 6, three nodes go, AND is now at 3 and the next term
        // starts at 4.
        i -= lost;
        to -= lost;
        start = i + 1;
    }
    return to;
}

// x IN (SELECT c FROM ... [WHERE ...]) in the condition of a query's WHERE or ON: SQLite
// builds the whole list of the subquery's values each time the statement runs, even to read
// one row. Where the IN decides alone whether a row is taken (a term of a condition joined
// only by AND and OR), a null answer and a false one both leave the row out, so EXISTS
// (SELECT 1 FROM ... WHERE (...) AND x = c), which looks up only the values it needs, takes
// the same rows.
void rewriteInSubqueries(Nodes& level)
{
    for (Node& n : level)
        if (n.group)
            rewriteInSubqueries(n.kids);
    // The loop resumes on the node that ended the condition, which may be the WHERE after an ON;
    // the - 1 makes up for the loop's own increment.
    for (std::size_t i = 0; i < level.size(); ++i)
        if (isWordNode(level[i], "WHERE") || isWordNode(level[i], "ON"))
            i = rewriteInCondition(level, i + 1, conditionEnd(level, i + 1)) - 1;
}

// ------------------------------------------------------------------ statements

// ------------------------------------------------------------------ result column names

// Oracle names a result column that has no alias after its expression: the text in upper
// case without blanks ("SYSDATE", "USER", "NVL(A,0)"). SQLite would name it after the
// translated text, so such columns get that name as an explicit alias.
std::vector<Token> nameSelectItems(const Catalog& catalog, const std::vector<Token>& in)
{
    // Words that can end an expression without being its alias, as in CASE ... END or A IS NULL.
    // The pseudo-columns among them also need a name written out, because resolveNames replaces
    // them by function calls.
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
        // The tokens are joined without blanks: nvl( a, 0 ) is named NVL(A,0). Quoted names lose
        // their quotes but keep their case.
        QString name;
        for (const Token& t : item)
            name += t.kind == TokenKind::QuotedName ? nameOf(t) : t.text.toUpper();
        return name;
    };
    auto isPlainColumn = [&](const std::vector<Token>& item) {
        // Plain columns, and items that end in *, get no alias. An empty item counts as plain too,
        // so there is nothing to write for it.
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
        // A routine called without parentheses looks just like a column. Only the catalog tells
        // them apart, and a routine needs a name because its text changes to a call.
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
        // A word after a dot is the column of T.A, not an alias. Otherwise a quoted name or an
        // ordinary word in last place is taken as the alias, with or without AS before it.
        if (before.isSymbol("."))
            return false;
        if (last.kind == TokenKind::QuotedName)
            return true;
        return last.kind == TokenKind::Word && !notAliases.contains(last.upper()) &&
               !operatorWords().contains(last.upper()) && !clauseWords().contains(last.upper());
    };

    std::vector<Token> out;
    // One entry per select list still open, innermost last, holding the parenthesis depth of its
    // SELECT. A query in a FROM clause adds its own entry after the outer list has been closed and
    // removed.
    std::vector<std::size_t> selectDepths;  // depths of the select lists being read
    std::vector<Token> item;
    int depth = 0;
    auto flushItem = [&] {
        // An item without a name, such as NVL(A,0), goes out as NVL(A,0) AS "NVL(A,0)"; the others
        // go out as they came. item is emptied in both cases for the next one.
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
        // A token is in one of three places: directly in the open select list, deeper inside
        // parentheses of one of its items, or outside a list, where it is copied at once.
        const bool inList = !selectDepths.empty() && selectDepths.back() == std::size_t(depth);
        if (inList) {
            static const QSet<QString> listEnds = {QStringLiteral("FROM"),  QStringLiteral("UNION"),
                                                   QStringLiteral("MINUS"), QStringLiteral("EXCEPT"),
                                                   QStringLiteral("INTERSECT"), QStringLiteral("INTO"),
                                                   QStringLiteral("WHERE"), QStringLiteral("ORDER"),
                                                   QStringLiteral("GROUP")};
            if (t.isSymbol(",") || isOneOf(t, listEnds) || t.isSymbol(")")) {
                // A comma ends the item but not the list; the other words, or the closing
                // parenthesis of a subquery, end both. The token itself is then written by the
                // common tail, which also lowers the depth for a parenthesis.
                flushItem();
                if (!t.isSymbol(","))
                    selectDepths.pop_back();
            } else if (item.empty() && (t.isWord("DISTINCT") || t.isWord("ALL") || t.isWord("UNIQUE"))) {
                // The word belongs to the SELECT, not to the first item, or it would become part
                // of that item's name.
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
            // Nothing ends an item in here, so a scalar subquery stays in one piece and its own
            // columns get no names.
            item.push_back(t);
            continue;
        }
        if (t.isSymbol("("))
            ++depth;
        else if (t.isSymbol(")"))
            --depth;
        out.push_back(t);
        // The depth is stored after the token's own parentheses have been counted, so for (SELECT
        // A) the list lies at depth 1.
        if (t.isWord("SELECT"))
            selectDepths.push_back(std::size_t(depth));
    }
    // A SELECT without FROM has no word that ends its list, so the last item is still waiting
    // here.
    flushItem();
    return out;
}

std::vector<Token> translateStatementTokens(const Catalog& catalog, const std::vector<Token>& tokens)
{
    // Names come first, from the text as the caller wrote it: once names are resolved, SYSDATE is
    // already ORA_SYSDATE(). The resolver then passes the added quoted aliases through unchanged.
    std::vector<Token> resolved = resolveNames(catalog, nameSelectItems(catalog, tokens));
    std::size_t pos = 0;
    Nodes tree = buildTree(resolved, pos, false);
    // This pass must follow resolveNames, from which it gets the table aliases and the word
    // EXCEPT. It also comes before the others, so they work on conditions that already stand in
    // their final ON or WHERE.
    rewriteOuterJoins(tree);
    rewriteConcatenation(tree);
    rewriteAggregates(tree);
    rewriteDivision(tree);
    rewriteNullOrdering(tree);
    rewriteNumberComparisons(catalog, tree, false);
    // Asks the tokens as they came in: INSERT, UPDATE and DELETE keep their IN as written. It runs
    // last, on conditions the other passes are done with.
    if (isQuery(tokens))
        rewriteInSubqueries(tree);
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
    // Collects the dotted name; k ends on the first token after it. PKG.PROC(1) then becomes a
    // SELECT of "PKG$PROC"(1), since SQLite runs a function only as part of a statement.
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
        // What follows the name must be one argument list from here to the end of the statement.
        // The whole then goes through the usual passes, so arguments may use binds, SYSDATE or ||.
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
    // Looked for before anything else, so an assignment is reported as such and not as a strange
    // procedure call. stmt must not be empty; translateSequence skips empty pieces.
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
        // A loop's body is kept as separate statements that run from within the ORA_FOR_LOOP call,
        // while that statement is itself still active.
        if (inLoop)
            unsupported(QStringLiteral("COMMIT ou ROLLBACK dentro de FOR ... LOOP"));
        // Inside the block's savepoint a transaction is always open; it ends here, and the
        // rest of the block runs under a new savepoint.
        return {head.isWord("COMMIT") ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"),
                QStringLiteral("SAVEPOINT ORA_BLOCO")};
    }
    // Anything that is neither one of these nor refused above is taken for a procedure call.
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
            // Names are kept without their colon. :Id and :ID count as one, in the spelling met
            // first, because binds are matched without regard to case.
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
    // Each bind gives two arguments, its name as text and its value, so X becomes 'X', :X. The
    // kept statements are only numbers in the call, and this is how their binds travel with it.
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
    // The piece at open raises the depth to 1, and constructs of the same kind nested inside are
    // counted, so the closer found is the matching one. Pieces of the other kind do not matter
    // here.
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
    // The shortest header is FOR R IN ( ) LOOP, six tokens. Checking the last two as well makes
    // sure that the list in parentheses is all that stands before LOOP.
    if (header.size() < 6 || !isName(header[1]) || !header[2].isWord("IN") || !header[3].isSymbol("(") ||
        !header.back().isWord("LOOP") || !header[header.size() - 2].isSymbol(")"))
        unsupported(QStringLiteral("FOR ... LOOP que não seja FOR registro IN (SELECT ...) LOOP"));
    const QString record = nameOf(header[1]);
    // Drops FOR, the record's name, IN and the opening parenthesis at the front, and the closing
    // parenthesis and LOOP at the end.
    const Piece query(header.begin() + 4, header.end() - 2);
    if (query.empty() || !query[0].isWord("SELECT"))
        unsupported(QStringLiteral("FOR ... LOOP sem SELECT"));

    // The pieces of the body are changed in place, inner loops and their queries included, before
    // they are translated: R.ID turns into the bind :ORA_REC_ID. This must come first, because
    // resolveNames would read R.ID as a column of a table R. The columns used are noted once each.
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
    // The body is translated as inLoop, which makes a COMMIT or ROLLBACK inside it an error, also
    // under a nested IF.
    const QStringList body = translateSequence(catalog, pieces, open + 1, close, true);
    QStringList binds = bindNames(pieces, open, close);
    // The arguments are the number of the query, the column names, the count of body statements,
    // their numbers, and then the binds. With nothing kept before, one body statement using R.ID
    // and :X gives ORA_FOR_LOOP(0, 'ID', 1, 1, 'X', :X). The count tells where the statement
    // numbers end.
    QStringList args{QString::number(catalog.keep(joinTokens(translateStatementTokens(catalog, query)))),
                     stringLiteral(recordColumns.join(u',')).text, QString::number(body.size())};
    for (const QString& b : body)
        args << QString::number(catalog.keep(b));
    // The record's own columns are bound by the loop, not by the caller.
    QStringList outer;
    for (const QString& b : binds) {
        const QString upper = b.toUpper();
        // mid(8) cuts off ORA_REC_, leaving the column's name. A record bind of an outer loop is
        // not in this loop's list, so it stays and is passed in like any other bind.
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
    // Only heads at depth 0 belong to this IF; the ELSE of a nested IF lies deeper and is found
    // when that one is translated.
    int depth = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (startsWith(pieces[i], "IF"))
            ++depth;
        else if (startsWith(pieces[i], "END", "IF"))
            --depth;
        else if (depth == 0 && (startsWith(pieces[i], "ELSIF") || startsWith(pieces[i], "ELSE")))
            heads.push_back(i);
    }
    // The closing piece is added as an end mark, so the body of branch h runs from heads[h] + 1 up
    // to heads[h + 1], and there is one branch fewer than there are entries.
    heads.push_back(close);
    QStringList args{QString::number(heads.size() - 1)};
    for (std::size_t h = 0; h + 1 < heads.size(); ++h) {
        const Piece& head = pieces[heads[h]];
        // ELSE has no condition and passes NULL in the place where the other branches have a
        // statement number.
        QString condition = QStringLiteral("NULL");
        if (head[0].isWord("IF") || head[0].isWord("ELSIF")) {
            if (head.size() < 3 || !head.back().isWord("THEN"))
                unsupported(QStringLiteral("IF sem THEN"));
            // SELECT CASE WHEN (condition) THEN 1 ELSE 0 END
            Piece select{word(QStringLiteral("SELECT")), word(QStringLiteral("CASE")), word(QStringLiteral("WHEN")),
                         symbol(QStringLiteral("("))};
            // Copies what stands between IF and THEN. A null condition falls to the ELSE and gives
            // 0, just like a false one. Standing after WHEN, it is also treated as a condition by
            // rewriteNumberComparisons.
            select.insert(select.end(), head.begin() + 1, head.end() - 1);
            select.push_back(symbol(QStringLiteral(")")));
            select.push_back(word(QStringLiteral("THEN")));
            select.push_back({TokenKind::Number, QStringLiteral("1")});
            select.push_back(word(QStringLiteral("ELSE")));
            select.push_back({TokenKind::Number, QStringLiteral("0")});
            select.push_back(word(QStringLiteral("END")));
            condition = QString::number(catalog.keep(joinTokens(translateStatementTokens(catalog, select))));
        } else if (head.size() != 1) {
            unsupported(QStringLiteral("ELSE"));
        }
        const QStringList body = translateSequence(catalog, pieces, heads[h] + 1, heads[h + 1], inLoop);
        // Per branch: condition, count of statements, their numbers. IF :N = 1 THEN DELETE FROM T;
        // ELSE NULL; END IF; gives ORA_IF(2, 0, 1, 1, NULL, 0, 'N', :N) when nothing was kept
        // before: two branches, and the NULL statement leaves the second one empty.
        args << condition << QString::number(body.size());
        for (const QString& b : body)
            args << QString::number(catalog.keep(b));
    }
    // Starts at the head of the IF, so binds used only in a condition are passed as well.
    args << bindArguments(bindNames(pieces, open, close));
    return QStringLiteral("SELECT ORA_IF(%1)").arg(args.join(QStringLiteral(", ")));
}

QStringList translateSequence(const Catalog& catalog, std::vector<Piece>& pieces, std::size_t from, std::size_t to,
                              bool inLoop)
{
    QStringList out;
    for (std::size_t i = from; i < to; ++i) {
        // An empty piece comes from the last semicolon of the block. Skipping it here also makes
        // sure that the calls below get at least one token.
        if (pieces[i].empty())
            continue;
        if (startsWith(pieces[i], "FOR")) {
            const std::size_t close = closingPiece(pieces, i, "FOR", "LOOP");
            // The closer may exist but lie beyond this range, when FOR and IF overlap instead of
            // nesting. That counts as missing.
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
        // Proper closers and branch heads are consumed by the FOR and IF cases above, so one met
        // here has no opener in this range.
        if (startsWith(pieces[i], "END") || startsWith(pieces[i], "ELSIF") || startsWith(pieces[i], "ELSE"))
            throw DatabaseError(QStringLiteral("ORA-06550: %1 fora de lugar").arg(pieces[i][0].upper()));
        out << translateBlockStatement(catalog, pieces[i], inLoop);
    }
    return out;
}

QString translateBlock(const Catalog& catalog, const std::vector<Token>& tokens, const QString& text)
{
    // BEGIN <statements> END [name] ;
    std::size_t last = tokens.size();
    // The final ";" is part of the block: Oracle refuses a block that ends without it.
    if (last > 0 && !tokens[last - 1].isSymbol(";"))
        throw DatabaseError(QStringLiteral("ORA-06550: linha %1, coluna %2:\nPLS-00103: Encontrado o símbolo "
                                           "\"end-of-file\" quando um dos seguintes símbolos era esperado: ;")
                                .arg(text.trimmed().count(u'\n') + 1)
                                .arg(text.trimmed().size() - text.trimmed().lastIndexOf(u'\n') - 1));
    // From here on last is the index after the final token still in play: the semicolon goes
    // first, then a name after END, so that END itself is at last - 1.
    if (last > 0)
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
    // Starts behind BEGIN and stops before the closing END, so neither shows up in the pieces.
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
        // IF A = 1 THEN DELETE FROM T; END IF; gives the pieces IF A = 1 THEN, DELETE FROM T and
        // END IF. ELSE splits only as the first word of its piece, so the ELSE of a CASE inside a
        // statement does not.
        const bool headEnd = (t.isWord("LOOP") && startsWith(current, "FOR")) ||
                             (t.isWord("THEN") && (startsWith(current, "IF") || startsWith(current, "ELSIF"))) ||
                             (t.isWord("ELSE") && current.size() == 1);
        if (headEnd)
            pieces.emplace_back();
    }
    // translateSequence, translateForLoop and translateIf call each other once per level, so the
    // depth is checked before the recursion starts. The 51st open construct is refused.
    int nesting = 0;
    for (const Piece& p : pieces) {
        if (startsWith(p, "END", "IF") || startsWith(p, "END", "LOOP"))
            --nesting;
        else if ((startsWith(p, "IF") || startsWith(p, "FOR")) && ++nesting > 50)
            unsupported(QStringLiteral("mais de 50 IF ou FOR aninhados"));
    }
    const QStringList out = translateSequence(catalog, pieces, 0, pieces.size(), false);
    // A block made only of NULL statements leaves nothing to run, so a query that returns no rows
    // stands in for it.
    if (out.isEmpty())
        return QStringLiteral("SELECT NULL WHERE 0");
    // The statements run between a savepoint and its release. A COMMIT or ROLLBACK in between ends
    // that savepoint and opens a new one of the same name, so the RELEASE at the end has one to
    // act on.
    return (QStringList{blockStart()} + out + QStringList{QStringLiteral("RELEASE ORA_BLOCO")})
        .join(QStringLiteral(";\n"));
}

// Whether a text is a name Oracle takes without quotes: a letter, then letters, digits, "_",
// "$" and "#", at most 30 in all, and no reserved word.
bool isUnquotedIdentifier(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    static const QSet<QString> reserved = {
        QStringLiteral("ACCESS"),    QStringLiteral("ADD"),       QStringLiteral("ALL"),        QStringLiteral("ALTER"),
        QStringLiteral("AND"),       QStringLiteral("ANY"),       QStringLiteral("AS"),         QStringLiteral("ASC"),
        QStringLiteral("AUDIT"),     QStringLiteral("BETWEEN"),   QStringLiteral("BY"),         QStringLiteral("CHAR"),
        QStringLiteral("CHECK"),     QStringLiteral("CLUSTER"),   QStringLiteral("COLUMN"),     QStringLiteral("COMMENT"),
        QStringLiteral("COMPRESS"),  QStringLiteral("CONNECT"),   QStringLiteral("CREATE"),     QStringLiteral("CURRENT"),
        QStringLiteral("DATE"),      QStringLiteral("DECIMAL"),   QStringLiteral("DEFAULT"),    QStringLiteral("DELETE"),
        QStringLiteral("DESC"),      QStringLiteral("DISTINCT"),  QStringLiteral("DROP"),       QStringLiteral("ELSE"),
        QStringLiteral("EXCLUSIVE"), QStringLiteral("EXISTS"),    QStringLiteral("FILE"),       QStringLiteral("FLOAT"),
        QStringLiteral("FOR"),       QStringLiteral("FROM"),      QStringLiteral("GRANT"),      QStringLiteral("GROUP"),
        QStringLiteral("HAVING"),    QStringLiteral("IDENTIFIED"), QStringLiteral("IMMEDIATE"), QStringLiteral("IN"),
        QStringLiteral("INCREMENT"), QStringLiteral("INDEX"),     QStringLiteral("INITIAL"),    QStringLiteral("INSERT"),
        QStringLiteral("INTEGER"),   QStringLiteral("INTERSECT"), QStringLiteral("INTO"),       QStringLiteral("IS"),
        QStringLiteral("LEVEL"),     QStringLiteral("LIKE"),      QStringLiteral("LOCK"),       QStringLiteral("LONG"),
        QStringLiteral("MAXEXTENTS"), QStringLiteral("MINUS"),    QStringLiteral("MLSLABEL"),   QStringLiteral("MODE"),
        QStringLiteral("MODIFY"),    QStringLiteral("NOAUDIT"),   QStringLiteral("NOCOMPRESS"), QStringLiteral("NOT"),
        QStringLiteral("NOWAIT"),    QStringLiteral("NULL"),      QStringLiteral("NUMBER"),     QStringLiteral("OF"),
        QStringLiteral("OFFLINE"),   QStringLiteral("ON"),        QStringLiteral("ONLINE"),     QStringLiteral("OPTION"),
        QStringLiteral("OR"),        QStringLiteral("ORDER"),     QStringLiteral("PCTFREE"),    QStringLiteral("PRIOR"),
        QStringLiteral("PUBLIC"),    QStringLiteral("RAW"),       QStringLiteral("RENAME"),     QStringLiteral("RESOURCE"),
        QStringLiteral("REVOKE"),    QStringLiteral("ROW"),       QStringLiteral("ROWID"),      QStringLiteral("ROWNUM"),
        QStringLiteral("ROWS"),      QStringLiteral("SELECT"),    QStringLiteral("SESSION"),    QStringLiteral("SET"),
        QStringLiteral("SHARE"),     QStringLiteral("SIZE"),      QStringLiteral("SMALLINT"),   QStringLiteral("START"),
        QStringLiteral("SUCCESSFUL"), QStringLiteral("SYNONYM"),  QStringLiteral("SYSDATE"),    QStringLiteral("TABLE"),
        QStringLiteral("THEN"),      QStringLiteral("TO"),        QStringLiteral("TRIGGER"),    QStringLiteral("UID"),
        QStringLiteral("UNION"),     QStringLiteral("UNIQUE"),    QStringLiteral("UPDATE"),     QStringLiteral("USER"),
        QStringLiteral("VALIDATE"),  QStringLiteral("VALUES"),    QStringLiteral("VARCHAR"),    QStringLiteral("VARCHAR2"),
        QStringLiteral("VIEW"),      QStringLiteral("WHENEVER"),  QStringLiteral("WHERE"),      QStringLiteral("WITH"),
    };
    return shape.match(text).hasMatch() && !reserved.contains(text.toUpper());
}

// SET ROLE role [IDENTIFIED BY password]: the password is what follows IDENTIFIED BY, as it
// stands (a quoted identifier loses its quotes), compared as data and never read as SQL. Without
// quotes it must be a name Oracle takes unquoted (ORA-00988 otherwise).
QString translateSetRole(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*SET\\s+ROLE\\s+(\"[^\"]+\"|[A-Za-z][A-Za-z0-9_$#]*)(?:\\s+IDENTIFIED\\s+BY\\s(.*))?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString trimmed = text.trimmed();
    // One closing semicolon is dropped before matching; otherwise it would end up in the password,
    // which takes everything to the end of the text.
    if (trimmed.endsWith(u';'))
        trimmed.chop(1);
    const QRegularExpressionMatch m = re.match(trimmed);
    if (!m.hasMatch())
        throw DatabaseError(QStringLiteral("ORA-00922: opção inválida ou ausente em SET ROLE"));
    QString role = m.captured(1);
    // The role follows the usual rule for names: quoted as written, unquoted in upper case. The
    // password below keeps its case either way.
    role = role.startsWith(u'"') ? role.mid(1, role.size() - 2) : role.toUpper();
    QString password = m.captured(2).trimmed();
    // The second group takes part in the match only when IDENTIFIED BY is there, so this separates
    // a missing password, which is an error, from no password clause at all.
    if (m.capturedStart(2) >= 0 && password.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-00922: opção inválida ou ausente em SET ROLE"));
    if (password.size() >= 2 && password.startsWith(u'"') && password.endsWith(u'"'))
        password = password.mid(1, password.size() - 2);
    else if (!password.isEmpty() && !isUnquotedIdentifier(password))
        throw DatabaseError(QStringLiteral("ORA-00988: senha ausente ou inválida"));
    return QStringLiteral("SELECT ORA_SET_ROLE(%1, %2)")
        .arg(stringLiteral(role).text, password.isEmpty() ? QStringLiteral("NULL") : stringLiteral(password).text);
}

} // namespace

namespace {

bool exprIsDate(const Nodes& level, const std::function<bool(const QString&)>& isDateColumn);

// Whether the operand at i is a date, and where it ends.
std::pair<bool, std::size_t> dateOperand(const Nodes& level, std::size_t i,
                                         const std::function<bool(const QString&)>& isDateColumn)
{
    // Returns two answers: whether the operand is a date and the index behind it. The nodes come
    // from the Oracle text before any rewriting, so SYSDATE is still a word here.
    if (i >= level.size())
        return {false, i};
    const Node& n = level[i];
    // A parenthesised expression is judged by its content, so (SYSDATE - 1) is a date and (SYSDATE
    // - SYSDATE) is not.
    if (n.group)
        return {exprIsDate(n.kids, isDateColumn), i + 1};
    if (!isName(n.tok))
        return {false, i + 1};
    const bool call = i + 1 < level.size() && level[i + 1].group;
    const QString u = n.tok.upper();
    if (!call && (u == u"SYSDATE" || u == u"SYSTIMESTAMP" || u == u"CURRENT_DATE"))
        return {true, i + 1};
    if (call) {
        static const QSet<QString> dates = {QStringLiteral("TO_DATE"), QStringLiteral("ADD_MONTHS"),
                                            QStringLiteral("LAST_DAY"), QStringLiteral("NEXT_DAY")};
        static const QSet<QString> likeFirst = {QStringLiteral("TRUNC"), QStringLiteral("ROUND"), QStringLiteral("NVL"),
                                                QStringLiteral("MAX"),   QStringLiteral("MIN"),   QStringLiteral("GREATEST"),
                                                QStringLiteral("LEAST"), QStringLiteral("COALESCE")};
        if (dates.contains(u))
            return {true, i + 2};
        // These functions return the type of their first argument, so only the nodes before the
        // first comma are looked at: NVL(TO_DATE(...), X) is a date whatever X is.
        if (likeFirst.contains(u)) {
            const Nodes& args = level[i + 1].kids;
            std::size_t comma = 0;
            while (comma < args.size() && !(!args[comma].group && args[comma].tok.isSymbol(","))) ++comma;
            return {exprIsDate(Nodes(args.begin(), args.begin() + comma), isDateColumn), i + 2};
        }
        return {false, i + 2};
    }
    // For a dotted name the last part is the column, and the callback gets it in upper case
    // without its table. Without a callback no column counts as a date.
    std::size_t end = i + 1;
    while (end + 1 < level.size() && !level[end].group && level[end].tok.isSymbol(".") && !level[end + 1].group &&
           isName(level[end + 1].tok))
        end += 2;
    return {isDateColumn && isDateColumn(nameOf(level[end - 1].tok).toUpper()), end};
}

// A date, a date plus or minus days; a difference of two dates is a number.
bool exprIsDate(const Nodes& level, const std::function<bool(const QString&)>& isDateColumn)
{
    const auto [date, end] = dateOperand(level, 0, isDateColumn);
    // The expression must begin with a date.
    if (!date)
        return false;
    if (end >= level.size())
        return true;
    const Node& next = level[end];
    if (!next.group && (next.tok.isSymbol("+") || next.tok.isSymbol("-"))) {
        // SYSDATE - 1 stays a date, while SYSDATE - TO_DATE(...) is a number of days and is turned
        // down.
        const auto [other, after] = dateOperand(level, end + 1, isDateColumn);
        if (other && next.tok.isSymbol("-"))
            return false;
        return after >= level.size() || !isArithmetic(level[after]) ? true : false;
    }
    return !next.group && isName(next.tok);  // an alias
}

} // namespace

// Returns the zero-based positions of the select items that are dates. SELECT 1, SYSDATE - 1 FROM
// T gives {1}. Text whose parentheses do not match, or that has no SELECT on its outer level,
// gives an empty set, but an unterminated string still raises from tokenize.
QSet<int> computedDateColumns(const QString& oracleSql, const std::function<bool(const QString&)>& isDateColumn)
{
    QSet<int> dates;
    std::vector<Token> tokens = tokenize(oracleSql);
    if (!tokens.empty() && tokens.back().isSymbol(";"))
        tokens.pop_back();
    std::size_t pos = 0;
    Nodes tree;
    try {
        tree = buildTree(tokens, pos, false);
    } catch (const DatabaseError&) {
        return dates;
    }
    // Looks for the first SELECT outside parentheses. After WITH X AS (SELECT ...) that is the
    // main query, because the inner one sits in a group.
    std::size_t i = 0;
    while (i < tree.size() && (tree[i].group || !tree[i].tok.isWord("SELECT"))) ++i;
    if (i == tree.size())
        return dates;
    ++i;
    if (i < tree.size() && !tree[i].group && (tree[i].tok.isWord("DISTINCT") || tree[i].tok.isWord("ALL")))
        ++i;
    Nodes item;
    int column = 0;
    // Goes one step past the end so that the last item is judged even when no FROM closes the
    // list. Commas inside calls lie in groups and do not split items.
    for (; i <= tree.size(); ++i) {
        const bool last = i == tree.size() || (!tree[i].group && tree[i].tok.isWord("FROM"));
        if (last || (!tree[i].group && tree[i].tok.isSymbol(","))) {
            if (!item.empty() && exprIsDate(item, isDateColumn))
                dates.insert(column);
            // Counted for items that are no dates as well, so the numbers stay in line with the
            // result's columns.
            ++column;
            item.clear();
            if (last)
                break;
            continue;
        }
        item.push_back(tree[i]);
    }
    return dates;
}

QString blockStart()
{
    return QStringLiteral("SAVEPOINT ORA_BLOCO");
}

Translator::Translator(Catalog catalog) : catalog_(std::move(catalog))
{
    // nameOf gives unquoted names in upper case, and isSchema compares exactly, so the list has to
    // be in upper case too.
    for (QString& s : catalog_.schemas)
        s = s.toUpper();
    // Replaces whatever keep the catalog came with. The function captures this, so it writes to
    // this very object's lists, also when called from translateUncached, which is const.
    catalog_.keep = [this](const QString& statement) {
        const auto it = generatedIds_.constFind(statement);
        // The same text gets the same number again, so translating a block twice does not make the
        // list grow.
        if (it != generatedIds_.constEnd())
            return it.value();
        // The number is the statement's index in generated_. Translated text carries such numbers,
        // also from the cache, so entries must not be removed or reordered.
        const int id = int(generated_.size());
        generated_ << statement;
        generatedIds_.insert(statement, id);
        return id;
    };
}

const QString& Translator::generated(const Value& number) const
{
    // The number arrives as an SQL value, so it may be an integer, a float or text. It must be
    // whole and within the list: 1.5 is cut to 1, differs from it and is refused, and so are -1
    // and an index past the end. The reference returned points into generated_, which may move
    // when another statement is kept.
    bool ok = number.isNumber();
    const std::int64_t id = ok ? number.toInt() : number.toText().toLongLong(&ok);
    if (!ok || id < 0 || id >= generated_.size() || (number.type() == ValueType::Float && number.toDouble() != double(id)))
        throw DatabaseError(QStringLiteral("ORA-06553: PLS-306: número ou tipos de argumentos errados na chamada"));
    return generated_[int(id)];
}

QString Translator::translate(const QString& oracleSql)
{
    // The key is the exact source text, so two spellings of one statement are translated
    // separately. A text that fails raises before the insert and is tried afresh next time.
    const auto it = cache_.constFind(oracleSql);
    if (it != cache_.constEnd())
        return it.value();
    bool cacheable = true;
    QString sql = translateUncached(oracleSql, cacheable);
    if (cacheable) {
        // At 4096 entries the whole cache is dropped. generated_ is left alone, because
        // translations handed out earlier still refer to its numbers.
        if (cache_.size() >= 4096)
            cache_.clear();
        cache_.insert(oracleSql, sql);
    }
    return sql;
}

QString Translator::translateUncached(const QString& oracleSql, bool& cacheable) const
{
    static const QRegularExpression setRole(QStringLiteral("^\\s*SET\\s+ROLE\\b"), QRegularExpression::CaseInsensitiveOption);
    // Tested on the raw text before tokenize, since a password may contain characters the
    // tokenizer would refuse, such as a single quote without its partner.
    if (setRole.match(oracleSql).hasMatch()) {
        cacheable = false;  // the password stays out of the cache
        return translateSetRole(oracleSql);
    }
    std::vector<Token> tokens = tokenize(oracleSql);
    if (tokens.empty() || (tokens.size() == 1 && tokens[0].isSymbol(";")))
        throw DatabaseError(QStringLiteral("ORA-00900: comando SQL vazio"));
    const Token& head = tokens[0];
    // Blocks leave before the semicolon is removed below, because translateBlock insists on
    // finding it.
    if (head.isWord("BEGIN"))
        return translateBlock(catalog_, tokens, oracleSql);
    if (head.isWord("DECLARE"))
        unsupported(QStringLiteral("bloco PL/SQL com DECLARE"));
    // A single closing semicolon is tolerated. The text has at least one more token, as a lone
    // semicolon was refused above, so head still refers to a valid element.
    if (!tokens.empty() && tokens.back().isSymbol(";"))
        tokens.pop_back();
    // Two tokens allow COMMIT WORK. Longer forms such as ROLLBACK TO a savepoint match nothing
    // below and end at the refusal.
    if ((head.isWord("COMMIT") || head.isWord("ROLLBACK")) && tokens.size() <= 2)
        return transactionEnd(head.isWord("COMMIT") ? "COMMIT" : "ROLLBACK");
    if (head.isWord("SELECT") || head.isWord("WITH") || head.isWord("INSERT") || head.isWord("UPDATE") ||
        head.isWord("DELETE") || head.isSymbol("(")) {
        // A semicolon that is still there separates two statements; one call translates one
        // statement only.
        for (const Token& t : tokens)
            if (t.isSymbol(";"))
                throw DatabaseError(QStringLiteral("ORA-00911: caractere inválido (;)"));
        return joinTokens(translateStatementTokens(catalog_, tokens));
    }
    unsupported(QStringLiteral("comando ") + head.text.toUpper());
}

} // namespace data::oracle

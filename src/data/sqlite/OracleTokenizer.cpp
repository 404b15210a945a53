/*
 * Cuts SQL text into tokens in one left-to-right scan and glues tokens back into text. tokenize
 * tries the forms in a fixed order at each position: blanks, comments, quoted text, numbers,
 * words, binds, two-character operators, and last a single character as a symbol. Each branch
 * moves the index past what it took, so the scan ends even on characters it does not know.
 * joinTokens does the reverse without the comments and original spacing.
 */
#include "data/sqlite/OracleTokenizer.h"

#include "data/Errors.h"

namespace data::oracle {

bool Token::isWord(const char* upperText) const
{
    return kind == TokenKind::Word && text.compare(QLatin1String(upperText), Qt::CaseInsensitive) == 0;
}

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

[[noreturn]] void unterminated(const char* what)
{
    throw DatabaseError(QStringLiteral("ORA-01756: %1 não foi fechado(a) corretamente").arg(QString::fromUtf8(what)));
}

} // namespace

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const int j = sql.indexOf(u'\n', i);
            i = j < 0 ? n : j + 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (j < 0)
                unterminated("comentário");
            i = j + 2;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (sql[j] == c) {
                    // Only in text literals does a doubled quote stand for one quote, so 'O''X'
                    // stays one token of seven characters. In a double-quoted name the next double
                    // quote ends it.
                    if (c == u'\'' && j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                ++j;
            }
            if (!closed)
                unterminated(c == u'\'' ? "texto entre aspas" : "nome entre aspas");
            tokens.push_back({c == u'\'' ? TokenKind::String : TokenKind::QuotedName, sql.mid(i, j + 1 - i)});
            i = j + 1;
            continue;
        }
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            int j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            // A dot followed by a second dot is not a decimal point: 1..10 gives the number 1, the
            // symbol .. and the number 10.
            if (j < n && sql[j] == u'.' && !(j + 1 < n && sql[j + 1] == u'.')) {
                ++j;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            // The exponent counts only when a digit follows it. 1E3 and 1E-3 are one number, while
            // 1E gives the number 1 and then the word E.
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                int k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-'))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            tokens.push_back({TokenKind::Number, sql.mid(i, j - i)});
            i = j;
            continue;
        }
        if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            tokens.push_back({TokenKind::Word, sql.mid(i, j - i)});
            i = j;
            continue;
        }
        // A colon must touch an identifier character to start a bind, digits included, so := falls
        // through to the operators below.
        if (c == u':' && i + 1 < n && (isIdentChar(sql[i + 1]))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            tokens.push_back({TokenKind::Bind, sql.mid(i, j - i)});
            i = j;
            continue;
        }
        // Pairs are tried before single characters, or >= would come out as two symbols. ^= is
        // stored as <>, so later code sees one spelling of it.
        static const char* const twoChar[] = {"||", "<>", "!=", ">=", "<=", ":=", "=>", "^=", ".."};
        bool matched = false;
        if (i + 1 < n) {
            const QString pair = sql.mid(i, 2);
            for (const char* op : twoChar) {
                if (pair == QLatin1String(op)) {
                    tokens.push_back({TokenKind::Symbol, pair == u"^=" ? QStringLiteral("<>") : pair});
                    i += 2;
                    matched = true;
                    break;
                }
            }
        }
        if (matched)
            continue;
        tokens.push_back({TokenKind::Symbol, QString(c)});
        ++i;
    }
    return tokens;
}

QString joinTokens(const std::vector<Token>& tokens)
{
    QString out;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (k > 0) {
            const Token& prev = tokens[k - 1];
            // A blank goes between two tokens unless one of these cases glues them, so T . A = NVL
            // ( :X , 0 ) becomes T.A = NVL(:X, 0). Two minus signs keep their blank and cannot
            // turn into the start of a comment.
            const bool glue = t.isSymbol(".") || prev.isSymbol(".") || t.isSymbol(")") || t.isSymbol(",") ||
                              prev.isSymbol("(") || t.isSymbol(";") ||
                              (t.isSymbol("(") && (prev.kind == TokenKind::Word || prev.kind == TokenKind::QuotedName));
            if (!glue)
                out += u' ';
        }
        out += t.text;
    }
    return out;
}

} // namespace data::oracle

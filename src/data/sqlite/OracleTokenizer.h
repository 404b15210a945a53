#pragma once

#include <QString>
#include <vector>

namespace data::oracle {

enum class TokenKind {
    Word,        // unquoted identifier or keyword (letters, digits, _ $ #)
    QuotedName,  // "Name", text kept with its quotes
    String,      // 'text', text kept with its quotes and doubled quotes
    Number,      // 12, 0.25, .5, 1E3
    Bind,        // :NAME or :1, text kept with its colon
    Symbol,      // operators and punctuation: ( ) , . ; || <> != >= <= := => and single characters
};

struct Token {
    TokenKind kind;
    QString text;

    bool isWord(const char* upper) const;  // a Word equal to the upper-case text, whatever its case
    bool isSymbol(const char* symbol) const { return kind == TokenKind::Symbol && text == QLatin1String(symbol); }
    QString upper() const { return text.toUpper(); }
};

// Splits an Oracle SQL or PL/SQL text into its significant tokens; blanks and comments
// (-- and /* */, program tags such as /*PRG#4512*/ included) are dropped. An unterminated
// string, quoted name or comment raises DatabaseError.
std::vector<Token> tokenize(const QString& sql);

// Joins tokens back into text, with blanks only where the text needs them.
QString joinTokens(const std::vector<Token>& tokens);

} // namespace data::oracle

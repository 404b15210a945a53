// A small ODBC driver for the transport's tests, loaded by unixODBC through a connection string
// "Driver=/path/to/libzeblo_oracle_shim.so": it reports itself as Oracle (SQL_DBMS_NAME) and
// writes every text handed to SQLPrepare and SQLExecDirect to the file named by the environment
// variable ZEBLO_SHIM_LOG, each as "P:" or "X:" and the text, ended by a NUL byte. Statements
// succeed and return no rows. No Oracle server is needed to see what one would be sent.
#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Answers the driver manager's calls with fixed replies and keeps nothing between them but the log
// file. Statement texts go through utf8 to record, whether prepared or executed directly. The wide
// and narrow information calls share info, which leaves the copying of texts to giveText. A handle
// carries only its type, and no function checks it or the order of calls.
struct Handle {
    SQLSMALLINT type;
};

// length counts UTF-16 units, not characters, or is SQL_NTS for a text ended by zero; a null text
// gives an empty string.
std::string utf8(const SQLWCHAR* text, SQLINTEGER length)
{
    std::string out;
    if (!text)
        return out;
    if (length == SQL_NTS) {
        length = 0;
        while (text[length])
            ++length;
    }
    for (SQLINTEGER i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
            // A surrogate pair makes one character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600, written below as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: its top bits, 3, go into the first byte and the low six, 0x29,
            // into the second.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC becomes E2 82 AC.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Opens, appends and closes on each call, so entries stand in call order and can be read once the
// call returns. With the variable unset or empty, or the file not opened, the text is dropped and
// the statement still succeeds.
void record(const char* kind, const std::string& text)
{
    const char* path = std::getenv("ZEBLO_SHIM_LOG");
    if (!path || !*path)
        return;
    if (FILE* f = std::fopen(path, "ab")) {
        std::fputs(kind, f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fputc('\0', f);
        std::fclose(f);
    }
}

// Writes an ASCII text as the wide or narrow string a caller's buffer takes (lengths in bytes).
SQLRETURN giveText(const char* text, SQLPOINTER buffer, SQLSMALLINT bufferBytes, SQLSMALLINT* lengthBytes, bool wide)
{
    const std::size_t n = std::strlen(text);
    const std::size_t unit = wide ? sizeof(SQLWCHAR) : 1;
    // The full length without the terminator is reported even when the text is cut, so the caller
    // can tell what size it needs: wide "Oracle" gives 12 with two-byte units.
    if (lengthBytes)
        *lengthBytes = SQLSMALLINT(n * unit);
    if (!buffer || bufferBytes <= 0)
        return SQL_SUCCESS;
    const std::size_t room = std::size_t(bufferBytes) / unit;
    // One place is kept for the terminator: "Oracle" in a narrow buffer of 4 is cut to "Ora" and
    // returns SQL_SUCCESS_WITH_INFO, while a buffer of 7 takes it whole.
    const std::size_t copied = n < room ? n : room - 1;
    for (std::size_t i = 0; i < copied; ++i) {
        if (wide)
            static_cast<SQLWCHAR*>(buffer)[i] = SQLWCHAR(text[i]);
        else
            static_cast<char*>(buffer)[i] = text[i];
    }
    if (wide)
        static_cast<SQLWCHAR*>(buffer)[copied] = 0;
    else
        static_cast<char*>(buffer)[copied] = 0;
    return copied < n ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

SQLRETURN info(SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT bufferBytes, SQLSMALLINT* lengthBytes, bool wide)
{
    switch (type) {
    case SQL_DBMS_NAME: return giveText("Oracle", value, bufferBytes, lengthBytes, wide);
    case SQL_DBMS_VER: return giveText("19.00.0000", value, bufferBytes, lengthBytes, wide);
    case SQL_DRIVER_ODBC_VER: return giveText("03.52", value, bufferBytes, lengthBytes, wide);
    case SQL_DRIVER_NAME: return giveText("libzeblo_oracle_shim.so", value, bufferBytes, lengthBytes, wide);
    case SQL_DRIVER_VER: return giveText("01.00.0000", value, bufferBytes, lengthBytes, wide);
    default:
        // Any other type gets a four-byte zero, which reads as the number 0 or as an empty text; a
        // buffer stated as smaller is left alone.
        if (value && bufferBytes >= SQLSMALLINT(sizeof(SQLUINTEGER)))
            std::memset(value, 0, sizeof(SQLUINTEGER));
        if (lengthBytes)
            *lengthBytes = SQLSMALLINT(sizeof(SQLUINTEGER));
        return SQL_SUCCESS;
    }
}

} // namespace

extern "C" {

// Keeps the entry points visible to the driver manager's symbol lookup even in a build that hides
// symbols by default.
#define SHIM_EXPORT __attribute__((visibility("default")))

SHIM_EXPORT SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE, SQLHANDLE* output)
{
    *output = new Handle{type};
    return SQL_SUCCESS;
}

// The cast names the type made in SQLAllocHandle, whatever kind of handle it is, so both must
// change together.
SHIM_EXPORT SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle)
{
    delete static_cast<Handle*>(handle);
    return SQL_SUCCESS;
}

SHIM_EXPORT SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }

SHIM_EXPORT SQLRETURN SQL_API SQLGetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER value, SQLINTEGER, SQLINTEGER*)
{
    if (value)
        *static_cast<SQLINTEGER*>(value) = SQL_OV_ODBC3;
    return SQL_SUCCESS;
}

SHIM_EXPORT SQLRETURN SQL_API SQLDriverConnectW(SQLHDBC, SQLHWND, SQLWCHAR* in, SQLSMALLINT inLength, SQLWCHAR* out,
                                               SQLSMALLINT outChars, SQLSMALLINT* outLength, SQLUSMALLINT)
{
    // The string given (it holds the password) is not kept or written.
    (void)in;
    (void)inLength;
    if (out && outChars > 0)
        out[0] = 0;
    if (outLength)
        *outLength = 0;
    return SQL_SUCCESS;
}

SHIM_EXPORT SQLRETURN SQL_API SQLDisconnect(SQLHDBC) { return SQL_SUCCESS; }

SHIM_EXPORT SQLRETURN SQL_API SQLGetInfoW(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT bufferBytes,
                                          SQLSMALLINT* lengthBytes)
{
    return info(type, value, bufferBytes, lengthBytes, true);
}

SHIM_EXPORT SQLRETURN SQL_API SQLGetInfo(SQLHDBC, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT bufferBytes,
                                         SQLSMALLINT* lengthBytes)
{
    return info(type, value, bufferBytes, lengthBytes, false);
}

SHIM_EXPORT SQLRETURN SQL_API SQLSetConnectAttrW(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
SHIM_EXPORT SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
SHIM_EXPORT SQLRETURN SQL_API SQLSetStmtAttrW(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
SHIM_EXPORT SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER) { return SQL_SUCCESS; }
SHIM_EXPORT SQLRETURN SQL_API SQLEndTran(SQLSMALLINT, SQLHANDLE, SQLSMALLINT) { return SQL_SUCCESS; }

// Logged when prepared, not when run: a statement prepared once and executed three times leaves
// one "P:" entry.
SHIM_EXPORT SQLRETURN SQL_API SQLPrepareW(SQLHSTMT, SQLWCHAR* text, SQLINTEGER length)
{
    record("P:", utf8(text, length));
    return SQL_SUCCESS;
}

SHIM_EXPORT SQLRETURN SQL_API SQLExecDirectW(SQLHSTMT, SQLWCHAR* text, SQLINTEGER length)
{
    record("X:", utf8(text, length));
    return SQL_SUCCESS;
}

SHIM_EXPORT SQLRETURN SQL_API SQLExecute(SQLHSTMT) { return SQL_SUCCESS; }

// Bound values are dropped, so the log shows the statement's parameter markers and not the values.
SHIM_EXPORT SQLRETURN SQL_API SQLBindParameter(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN,
                                               SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*)
{
    return SQL_SUCCESS;
}

// Zero columns tells the caller that the statement has no result set to fetch.
SHIM_EXPORT SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT, SQLSMALLINT* count)
{
    if (count)
        *count = 0;
    return SQL_SUCCESS;
}

SHIM_EXPORT SQLRETURN SQL_API SQLRowCount(SQLHSTMT, SQLLEN* rows)
{
    if (rows)
        *rows = 0;
    return SQL_SUCCESS;
}

SHIM_EXPORT SQLRETURN SQL_API SQLFetch(SQLHSTMT) { return SQL_NO_DATA; }
SHIM_EXPORT SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT, SQLUSMALLINT) { return SQL_SUCCESS; }
SHIM_EXPORT SQLRETURN SQL_API SQLCloseCursor(SQLHSTMT) { return SQL_SUCCESS; }

// No call leaves a diagnostic record, not even when giveText cuts a text short.
SHIM_EXPORT SQLRETURN SQL_API SQLGetDiagRecW(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLWCHAR*, SQLINTEGER*, SQLWCHAR*,
                                             SQLSMALLINT, SQLSMALLINT*)
{
    return SQL_NO_DATA;
}

SHIM_EXPORT SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR*, SQLINTEGER*, SQLCHAR*,
                                            SQLSMALLINT, SQLSMALLINT*)
{
    return SQL_NO_DATA;
}

} // extern "C"

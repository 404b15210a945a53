#pragma once

#include "data/DataSource.h"
#include "data/Query.h"
#include "data/Value.h"
#include "framework/TCF_Global_FormXE.h"
#include "widgets/Choices.h"
#include "widgets/Commands.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"

#include <QRadioButton>
#include <functional>
#include <utility>
#include <vector>

// How a search window shows: a plain pick list, or a pick list with the word-search panel.
enum class pgStyle { pgSingle, pgWordSearch };
using enum pgStyle;

// The module's one pick-a-value window. A screen hands Open a SELECT; the window shows its
// rows in a read-only grid, lets the user narrow them with a word search on one column and
// sort them by clicking a title, and returns the value of one column of the row picked.
//
// One instance serves every caller (created when the module is loaded, destroyed by LibExit),
// so the typed search text and the case mode stay from one use to the next. Everything else
// (the query text with any earlier search or sort, the column list, the operator, the style)
// is set afresh by every Open.
//
// The search text is always bound as a parameter: whatever the user types is searched for
// and never becomes part of the SQL.
class TF_PesquisaGlobalXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    // The query runs on the connection the function returns when it runs (the session's
    // DBXConnection, which outlives none of the windows that use it).
    explicit TF_PesquisaGlobalXE(std::function<data::Connection*()> connection, QWidget* parent = nullptr);
    explicit TF_PesquisaGlobalXE(data::Connection* connection, QWidget* parent = nullptr);
    ~TF_PesquisaGlobalXE() override;

    // The marker lines after which the search condition and the order go.
    static const QString kWhereMarker;    // "/* Clausula WHERE */"
    static const QString kOrderByMarker;  // "/* Clausula ORDER BY */"
    // The name of the parameter the search text is bound to.
    static const QString kSearchParam;

    // The operator items, in the order of the list (DefaultOperator 1 is "Iniciado").
    static const QStringList& operatorItems();

    // Runs SQL (a complete SELECT; its quoted aliases become the column titles), shows the
    // rows modally and returns the value, with its own type, of column ResultField (1-based)
    // of the row the user confirms; null when the user cancels, closes the window, or confirms
    // with no row. DefaultField and DefaultOperator (1-based) preselect the search column and
    // the operator; OrderField, when not empty, names the column to sort by at opening.
    // SQL the database refuses raises its error before the window shows; so does a
    // ResultField that is not a column of the result.
    data::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                     const QString& OrderField);
    // Values of named parameters (":NAME") of the SQL: a caller's value that comes from what
    // the user typed is bound here, never written into the text.
    using Parametros = std::vector<std::pair<QString, data::Value>>;
    // As Open above, with the SQL's parameters bound to the given values.
    data::Value Open(const QString& SQL, const Parametros& Params, int ResultField, int DefaultField,
                     int DefaultOperator, pgStyle Style, const QString& OrderField);

    // The condition of a word search for an operator item and a search text: the SQL that
    // follows the column expression (with the parameter kSearchParam) and the value to bind.
    // The text is trimmed; "%" and "_" typed by the user keep their meaning in the LIKE forms.
    // An item that is none of operatorItems() raises.
    struct Condition {
        QString sql;
        QString value;
    };
    static Condition Predicado(const QString& operador, const QString& valor);

    // The case conversion of the search text: only the letters a to z and A to Z change
    // (accented letters stay as typed; the database's Upper and Lower convert the column's).
    static QString asciiUpper(const QString& text);
    static QString asciiLower(const QString& text);

    // Kept for callers; Open neither reads nor changes them.
    int ResultField = 0;
    bool WordSearch = false;
    QWidget* TableForm = nullptr;

    // ---- controls
    widgets::SpeedButton* B_OK = nullptr;
    widgets::SpeedButton* B_Cancela = nullptr;
    QFrame* Separator_B_Localiza = nullptr;
    widgets::SpeedButton* B_Localiza = nullptr;
    widgets::SpeedButton* B_Tabela = nullptr;

    QWidget* Panel1 = nullptr;
    widgets::ComboBox* ComboBox1 = nullptr;
    widgets::ComboBox* ComboBox2 = nullptr;
    widgets::Edit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;

    widgets::DBGrid* DBGrid1 = nullptr;

    widgets::PopupMenu* PopupMenu1 = nullptr;
    widgets::MenuItem* Pesquisar1 = nullptr;
    widgets::MenuItem* N1 = nullptr;
    widgets::MenuItem* OK1 = nullptr;
    widgets::MenuItem* Cancela1 = nullptr;
    widgets::PopupMenu* PopupMenu2 = nullptr;
    widgets::MenuItem* Localizar1 = nullptr;

    // The dialog's query and the in-memory rows the grid shows.
    data::Query* query() const { return query_.get(); }
    data::DataSet* cdsMain() const { return query_.get(); }
    data::DataSource* dsMain = nullptr;

    // ---- handlers
    void B_OKClick(QObject* Sender);
    void B_CancelaClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void DBGrid1TitleClick(widgets::DBGridColumn& Column);
    void DBGrid1DblClick(QObject* Sender);
    void Word_SearchChange(QObject* Sender);
    void FormShow(QObject* Sender);

    bool isWordSearchWindow() const { return style_ == pgWordSearch; }

private:
    void buildControls();
    void buildMenus();
    // Reopens the rows with the query text as it stands, the ROWID columns hidden in the grid.
    void reopen();
    void applyStyle(pgStyle style, int defaultField, int defaultOperator);

    std::function<data::Connection*()> connection_;
    std::unique_ptr<data::Query> query_;
    pgStyle style_ = pgWordSearch;
};

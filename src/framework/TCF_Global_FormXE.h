#pragma once

#include "data/DataSet.h"
#include "widgets/Commands.h"
#include "widgets/Form.h"

#include <QFrame>
#include <QStringList>

// The white strip across the top of the suite's windows: Panel_ToolBar (37 pixels high)
// holding Panel_TopToolBar with the toolbar ToolBar1, and the line Bevel_Panel under it.
struct ToolbarStrip {
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    widgets::ToolBar* ToolBar1 = nullptr;
};

// Builds the strip at the top of the window and a client area under it (returned) for the
// window's own controls.
QWidget* buildToolbarStrip(widgets::Form& form, ToolbarStrip& strip);

// Enter moves on like Tab: in a data grid the selected column moves one to the right
// (wrapping to the first; the key stays), elsewhere the key is swallowed and the focus moves
// to the next control. With leaveMultiLineBoxes, Enter in a multi-line text box types a new line.
void MoveOnEnter(widgets::Form& form, QChar& Key, bool leaveMultiLineBoxes);

// The base of the suite's windows: toolbar strip, fixed border, centred, Enter as Tab, and
// the update-flag routines.
class TCF_Global_FormXE : public widgets::Form {
    Q_OBJECT
public:
    explicit TCF_Global_FormXE(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    widgets::ToolBar* ToolBar1 = nullptr;
    QFrame* Template_Separator1 = nullptr;
    QWidget* Panel_Separator_1 = nullptr;

    // Where the derived window puts its controls (under the toolbar strip).
    QWidget* clientArea() const { return clientArea_; }

    virtual void FormKeyPress(QObject* Sender, QChar& Key);

    // Every field named in Keys (exact, case-sensitive) gets all three update flags; every
    // other field loses the locating flag and keeps its other flags.
    static void SetFlagKey(data::DataSet* DataSet, const QStringList& Keys);
    // Each named field gets exactly Flags and is made not required; an unknown name raises
    // the access layer's error.
    static void SetFlagField(data::DataSet* DataSet, const QStringList& Field, data::UpdateFlags Flags);

private:
    QWidget* clientArea_ = nullptr;
};

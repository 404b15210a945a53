#pragma once

#include "widgets/Controls.h"

#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

class QHBoxLayout;

namespace widgets {

// A flat speed button (toolbars, the button beside a code field). Consult mode looks for
// exactly this class. OnClick runs through the handler guard when the user clicks;
// Click() runs it directly, so that a handler that clicks another button sees its errors.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});

    // "&Novo": the text, with its accelerator.
    void setCaption(const QString& caption) { setText(caption); }
    QString caption() const { return text(); }
    // The hint is shown on hover only when ShowHint is on.
    void setHint(const QString& hint);
    const QString& hint() const { return hint_; }
    void setShowHint(bool show);
    bool showHint() const { return showHint_; }

    NotifyEvent OnClick;
    void Click();

private:
    QString hint_;
    bool showHint_ = true;
};

// A toolbar button of a command that only shows, never stores (a change history): consult
// mode, which looks for exactly SpeedButton, leaves it on.
class ViewButton : public SpeedButton {
    Q_OBJECT
public:
    using SpeedButton::SpeedButton;
};

// A plain push button (not touched by consult mode).
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
    NotifyEvent OnClick;
    void Click();
};

// An item of a popup menu, with its shortcut. Consult mode looks for exactly this class.
// A hidden or disabled item does not answer its shortcut.
class MenuItem : public QAction {
    Q_OBJECT
public:
    MenuItem(QObject* parent, const QString& name, const QString& caption = {}, const QKeySequence& shortcut = {});

    NotifyEvent OnClick;
    void Click();
};

// A popup menu of MenuItems. attachTo() makes it the window's popup menu and makes the
// items' shortcuts work anywhere in the window.
class PopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr, const QString& name = {});

    MenuItem* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    MenuItem* addSeparatorItem(const QString& name);
    MenuItem* item(const QString& name) const;
    void attachTo(QWidget* window);
};

// A strip of buttons laid out left to right.
class ToolBar : public QFrame {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr, const QString& name = {});

    // A toolbar button: 70 by 26 pixels, picture above the caption.
    SpeedButton* addButton(const QString& name, const QString& caption, const QString& hint, bool showHint = true);
    // A button of a command that only shows (consult mode leaves it on), laid out as the others.
    ViewButton* addViewButton(const QString& name, const QString& caption, const QString& hint);
    QFrame* addSeparator(const QString& name);
    QWidget* addSpacer(const QString& name, int width);
    void addControl(QWidget* widget);
    QHBoxLayout* layout() const { return layout_; }

private:
    void place(SpeedButton* button, const QString& hint, bool showHint);
    QHBoxLayout* layout_;
};

} // namespace widgets

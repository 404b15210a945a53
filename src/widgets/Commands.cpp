#include "widgets/Commands.h"

#include "widgets/HandlerGuard.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QPointer>

#include <algorithm>

namespace widgets {

SpeedButton::SpeedButton(QWidget* parent, const QString& name, const QString& caption) : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus from the field being edited
    connect(this, &QAbstractButton::clicked, this, [this] {
        const QPointer<SpeedButton> self(this);
        runGuarded([this] { Click(); });
        if (!self)
            return;
        // A window opened by the click (a search) took the mouse away without the button
        // seeing it leave: draw it as it stands now, not raised under a mouse long gone.
        setDown(false);
        setAttribute(Qt::WA_UnderMouse, isVisible() && rect().contains(mapFromGlobal(QCursor::pos())));
        update();
    });
}

void SpeedButton::setHint(const QString& hint)
{
    hint_ = hint;
    setToolTip(showHint_ ? hint_ : QString());
}

void SpeedButton::setShowHint(bool show)
{
    showHint_ = show;
    setToolTip(showHint_ ? hint_ : QString());
}

void SpeedButton::Click()
{
    if (OnClick)
        OnClick(this);
}

Button::Button(QWidget* parent, const QString& name, const QString& caption) : QPushButton(caption, parent)
{
    setObjectName(name);
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { runGuarded([this] { Click(); }); });
}

void Button::Click()
{
    if (OnClick)
        OnClick(this);
}

MenuItem::MenuItem(QObject* parent, const QString& name, const QString& caption, const QKeySequence& shortcut)
    : QAction(caption, parent)
{
    setObjectName(name);
    setShortcut(shortcut);
    connect(this, &QAction::triggered, this, [this] { runGuarded([this] { Click(); }); });
}

void MenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

PopupMenu::PopupMenu(QWidget* parent, const QString& name) : QMenu(parent)
{
    setObjectName(name);
}

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    auto* item = new MenuItem(this, name, caption, shortcut);
    addAction(item);
    return item;
}

MenuItem* PopupMenu::addSeparatorItem(const QString& name)
{
    auto* item = new MenuItem(this, name);
    item->setSeparator(true);
    addAction(item);
    return item;
}

MenuItem* PopupMenu::item(const QString& name) const
{
    return findChild<MenuItem*>(name, Qt::FindDirectChildrenOnly);
}

void PopupMenu::attachTo(QWidget* window)
{
    window->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(window, &QWidget::customContextMenuRequested, this,
            [this, window](const QPoint& at) { popup(window->mapToGlobal(at)); });
    // Shortcuts of actions that only sit in a (hidden) menu do not fire; the window holds them too.
    window->addActions(actions());
}

ToolBar::ToolBar(QWidget* parent, const QString& name) : QFrame(parent), layout_(new QHBoxLayout(this))
{
    setObjectName(name);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
}

void ToolBar::addControl(QWidget* widget)
{
    widget->setParent(this);
    layout_->insertWidget(layout_->count() - 1, widget);  // before the closing stretch
}

SpeedButton* ToolBar::addButton(const QString& name, const QString& caption, const QString& hint, bool showHint)
{
    auto* b = new SpeedButton(this, name, caption);
    place(b, hint, showHint);
    return b;
}

ViewButton* ToolBar::addViewButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new ViewButton(this, name, caption);
    place(b, hint, true);
    return b;
}

void ToolBar::place(SpeedButton* b, const QString& hint, bool showHint)
{
    b->setHint(hint);
    b->setShowHint(showHint);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The suite's toolbar buttons are 70 pixels wide; a longer caption widens its button, so
    // that it is read whole.
    const int texto = b->fontMetrics().horizontalAdvance(b->caption().remove(u'&'));
    b->setFixedSize(std::max(70, texto + 12), 26);
    addControl(b);
}

QFrame* ToolBar::addSeparator(const QString& name)
{
    auto* line = new QFrame(this);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(8);
    addControl(line);
    return line;
}

QWidget* ToolBar::addSpacer(const QString& name, int width)
{
    auto* spacer = new QWidget(this);
    spacer->setObjectName(name);
    spacer->setFixedWidth(width);
    addControl(spacer);
    return spacer;
}

} // namespace widgets

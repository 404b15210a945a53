/*
 * Adds per-page and per-control handlers to Qt's tab widgets and runs them through the handler
 * guard. A TabSheet registers itself with its PageControl and afterwards reaches its tab by
 * looking up its index. OnBeforeShow runs as a page is about to appear, while OnShow and then
 * OnChange follow the change of current page. FocusControl uses the same pages to bring a control
 * into view before focusing it.
 */
#include "widgets/Pages.h"

#include "widgets/HandlerGuard.h"

#include <vector>

namespace widgets {

TabSheet::TabSheet(PageControl* owner, const QString& name, const QString& caption) : QWidget(owner), owner_(owner)
{
    setObjectName(name);
    // The first page added becomes current at once, so the control's OnChange can run here, before
    // the new page's handlers are bound.
    owner->addTab(this, caption);
}

void TabSheet::setVisible(bool visible)
{
    // The page control shows its active page through here. Controls added now, while the page
    // is still hidden, appear with it; added once it is shown, each would appear later, alone.
    if (visible && isHidden() && OnBeforeShow)
        runGuarded([this] { OnBeforeShow(this); });
    QWidget::setVisible(visible);
}

int TabSheet::pageIndex() const
{
    // Looked up on each call, so it stays right when tabs are moved or removed.
    return owner_->indexOf(const_cast<TabSheet*>(this));
}

void TabSheet::setCaption(const QString& caption)
{
    owner_->setTabText(pageIndex(), caption);
}

QString TabSheet::caption() const
{
    return owner_->tabText(pageIndex());
}

void TabSheet::setTabVisible(bool visible)
{
    owner_->setTabVisible(pageIndex(), visible);
}

bool TabSheet::tabVisible() const
{
    return owner_->isTabVisible(pageIndex());
}

void TabSheet::setPageEnabled(bool enabled)
{
    setEnabled(enabled);
    owner_->setTabEnabled(pageIndex(), enabled);
}

bool TabSheet::pageEnabled() const
{
    return owner_->isTabEnabled(pageIndex());
}

PageControl::PageControl(QWidget* parent, const QString& name) : QTabWidget(parent)
{
    setObjectName(name);
    connect(this, &QTabWidget::currentChanged, this, [this] {
        // Null when no page is left. The two handlers are guarded separately, so a failing OnShow
        // does not stop OnChange.
        if (TabSheet* shown = activePage(); shown && shown->OnShow)
            runGuarded([shown] { shown->OnShow(shown); });
        if (OnChange)
            runGuarded([this] { OnChange(this); });
    });
}

TabSheet* PageControl::addPage(const QString& name, const QString& caption)
{
    return new TabSheet(this, name, caption);
}

TabSheet* PageControl::page(int index) const
{
    return qobject_cast<TabSheet*>(widget(index));
}

TabSheet* PageControl::activePage() const
{
    return qobject_cast<TabSheet*>(currentWidget());
}

void PageControl::setActivePage(TabSheet* page)
{
    setCurrentWidget(page);
}

TabControl::TabControl(QWidget* parent, const QString& name) : QTabBar(parent)
{
    setObjectName(name);
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!loading_ && OnChange)
            runGuarded([this] { OnChange(this); });
    });
}

void TabControl::setTabs(const QStringList& tabs)
{
    // Removing and adding tabs changes the current one; the flag keeps OnChange quiet until the
    // new list is complete.
    loading_ = true;
    clearTabs();
    for (const QString& t : tabs)
        addTab(t);
    loading_ = false;
}

QStringList TabControl::tabs() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << tabText(i);
    return out;
}

void TabControl::clearTabs()
{
    const bool was = loading_;
    loading_ = true;
    while (count() > 0)
        removeTab(count() - 1);
    // Restored rather than cleared: inside setTabs it must stay true, or the first tab added would
    // run OnChange.
    loading_ = was;
}

void FocusControl(QWidget* control)
{
    if (!control)
        return;
    std::vector<TabSheet*> pages;
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (auto* page = qobject_cast<TabSheet*>(w))
            pages.push_back(page);
    // Pages were collected innermost first, so going backwards opens the outer ones first: for
    // page B inside page A, A and then B. The focus comes last, once the control's pages are
    // current.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        (*it)->pageControl()->setActivePage(*it);
    control->setFocus(Qt::OtherFocusReason);
}

} // namespace widgets

#pragma once

#include "widgets/Controls.h"

#include <QStringList>
#include <QTabBar>
#include <QTabWidget>

namespace widgets {

class PageControl;

// A page of a PageControl; a page may hold another PageControl.
class TabSheet : public QWidget {
    Q_OBJECT
public:
    // Adds itself as the last page of the control.
    TabSheet(PageControl* owner, const QString& name, const QString& caption);

    PageControl* pageControl() const { return owner_; }
    int pageIndex() const;
    void setCaption(const QString& caption);
    QString caption() const;
    // A page whose tab is hidden cannot be chosen; its controls stay as they are.
    void setTabVisible(bool visible);
    bool tabVisible() const;
    // A disabled page shows its tab greyed and its controls disabled.
    void setPageEnabled(bool enabled);
    bool pageEnabled() const;

    // Runs when the page becomes the active page.
    NotifyEvent OnShow;
    // Runs each time the page is about to be shown as the active page, before its controls
    // appear: a page can fill itself when it is first needed.
    NotifyEvent OnBeforeShow;

    void setVisible(bool visible) override;

private:
    PageControl* owner_;
};

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr, const QString& name = {});

    TabSheet* addPage(const QString& name, const QString& caption);
    int pageCount() const { return count(); }
    TabSheet* page(int index) const;
    TabSheet* activePage() const;
    void setActivePage(TabSheet* page);

    // Raised after the user (or code) changed the active page.
    NotifyEvent OnChange;
};

// A strip of tabs built at run time, without pages of its own.
class TabControl : public QTabBar {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent = nullptr, const QString& name = {});

    void setTabs(const QStringList& tabs);
    QStringList tabs() const;
    void clearTabs();
    int tabIndex() const { return currentIndex(); }
    void setTabIndex(int index) { setCurrentIndex(index); }

    NotifyEvent OnChange;

private:
    bool loading_ = false;
};

// Focuses a control, first making active every page that holds it (outer pages first), as
// the checks do when they send the user back to the offending field.
void FocusControl(QWidget* control);

} // namespace widgets

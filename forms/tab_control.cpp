/*
 * A tab control is built from a QTabBar and one plain page widget per tab, all inside a TabWidget
 * that stretches every page over the whole control and keeps the bar on top. TabControl keeps the
 * captions, the Page containers and the page widgets in parallel, one entry per tab, and m_tab
 * decides which page is visible. A click on the bar goes through userSelectTab to setTab, which
 * fires onClick. Afterwards showCurrentPage sets the bar back to m_tab with its signals blocked.
 */
#include "forms/controls.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

#include <cmath>

namespace kalvano::forms {

namespace {

// The tab row across the top and, below it, the panel of the current page.
class TabWidget : public QWidget {
public:
    using QWidget::QWidget;
    QTabBar* bar = nullptr;
    std::vector<QWidget*> pages;

protected:
    void resizeEvent(QResizeEvent*) override { layoutChildren(); }
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        // The frame starts on the bar's last pixel row, so the panel's top edge sits just under
        // the tabs.
        frame.rect = rect().adjusted(0, barHeight() - 1, 0, 0);
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    }

public:
    // Without a bar the pages get the whole height; with one, the height follows the bar's size
    // hint and so its font.
    int barHeight() const { return bar ? bar->sizeHint().height() : 0; }
    void layoutChildren() {
        // A page spans the whole control, so that positions on it count from the control's
        // top-left corner, tab row included; the tab row stays on top.
        for (QWidget* page : pages) page->setGeometry(rect());
        if (bar) {
            bar->setGeometry(0, 0, width(), barHeight());
            bar->raise();
        }
    }
};

}  // namespace

class TabControl::Page : public Container {
public:
    Page(TabControl& owner, QWidget* widget) : m_owner(owner), m_widget(widget) {}
    Form& form() override { return m_owner.form(); }
    QWidget* containerWidget() override { return m_widget; }

private:
    TabControl& m_owner;
    QWidget* m_widget;
};

TabControl::TabControl(Container& parent, QString name, int16_t index, int tabs)
    : VisualControl(parent, std::move(name), index) {
    setDefaultColors(colorButtonText, colorButtonFace, backStyleOpaque);
    auto* box = new TabWidget(parent.containerWidget());
    box->bar = new QTabBar(box);
    box->bar->setDrawBase(false);
    box->bar->setExpanding(true);
    box->bar->setFocusPolicy(Qt::NoFocus);
    // There is always at least one tab, even for tabs of 0 or less; captions count from zero, so
    // tabs = 3 gives "Tab 0" to "Tab 2".
    for (int i = 0; i < std::max(1, tabs); ++i) {
        m_captions.append(QStringLiteral("Tab %1").arg(i));
        box->bar->addTab(m_captions.back());
        auto* page = new QWidget(box);
        page->setMouseTracking(true);
        box->pages.push_back(page);
        m_pages.push_back(std::make_unique<Page>(*this, page));
    }
    // Only the bar's own signal reaches userSelectTab; changes made in code are made under a
    // signal blocker.
    QObject::connect(box->bar, &QTabBar::currentChanged, box, [this](int tab) { userSelectTab(tab); });
    setWidget(box);
    // Lays the children out and shows the current page before any resize event arrives.
    box->layoutChildren();
    showCurrentPage();
}

TabControl::~TabControl() = default;

int TabControl::tabs() const { return static_cast<int>(m_pages.size()); }

QString TabControl::tabCaption(int tab) const { return tab >= 0 && tab < tabs() ? m_captions[tab] : QString(); }

void TabControl::setTabCaption(int tab, const QString& caption) {
    if (tab < 0 || tab >= tabs()) return;
    m_captions[tab] = caption;
    static_cast<TabWidget*>(widget())->bar->setTabText(tab, caption);
}

Container& TabControl::page(int tab) {
    if (tab < 0 || tab >= tabs()) throw std::out_of_range("no tab " + std::to_string(tab) + " on " + name().toStdString());
    return *m_pages[static_cast<size_t>(tab)];
}

void TabControl::showCurrentPage() {
    auto* box = static_cast<TabWidget*>(widget());
    {
        // Blocks currentChanged so that moving the bar here does not call userSelectTab again.
        const QSignalBlocker blocker(box->bar);
        box->bar->setCurrentIndex(m_tab);
    }
    for (size_t i = 0; i < box->pages.size(); ++i) box->pages[i]->setVisible(static_cast<int>(i) == m_tab);
}

void TabControl::setTab(int tab) {
    // Out-of-range or unchanged tabs change nothing and fire no onClick.
    if (tab < 0 || tab >= tabs() || tab == m_tab) return;
    const int previous = m_tab;
    m_tab = tab;
    showCurrentPage();
    // onClick gets the tab that was left: moving from tab 0 to tab 2 calls onClick(0).
    if (eventsEnabled() && onClick) onClick(static_cast<int16_t>(previous));
}

void TabControl::userSelectTab(int tab) {
    if (visible() && enabled()) raiseUser([&] { setTab(tab); });
    // Runs either way, so a click refused while hidden or disabled moves the bar back to m_tab.
    showCurrentPage();
}

void TabControl::applyFont() {
    VisualControl::applyFont();
    auto* box = static_cast<TabWidget*>(widget());
    if (box && box->bar) {
        box->bar->setFont(widget()->font());
        // Lays the children out again because the bar's height changes with its font.
        box->layoutChildren();
    }
}

}  // namespace kalvano::forms

// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TPanel.h"

#include <QAccessibleWidget>

namespace {

// Shows a screen reader a panel's children without the hidden ones. The factory installed by the
// TPanel constructor answers for panels alone, and the three lookups build their list anew through
// Shown, so an index holds only until a control is shown or hidden.
class TPanelAccessible : public QAccessibleWidget {
public:
    explicit TPanelAccessible(QWidget* panel) : QAccessibleWidget(panel) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr ? static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> Shown() const
    {
        QList<QWidget*> shown;
        // A control not hidden itself still counts while its window is hidden; isVisible would
        // drop it.
        for (QWidget* control : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->isWindow() && !control->isHidden())
                shown.append(control);
        return shown;
    }
};

QAccessibleInterface* PanelAccessible(const QString&, QObject* object)
{
    if (auto* panel = dynamic_cast<TPanel*>(object))
        return new TPanelAccessible(panel);
    return nullptr;
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    // The static's initializer runs once, with the first panel made.
    static const bool accessible = (QAccessible::installFactory(PanelAccessible), true);
    (void)accessible;
}

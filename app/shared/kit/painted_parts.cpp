/*
 * Gives screen readers and test drivers an accessibility tree for widgets that paint their
 * content. Once `installAccessibility()` has registered `accessibleFor()`, a widget that
 * implements `PaintedParts` is presented as a list, and each part it paints as an item of that
 * list. An item holds only its host and an index, and asks the host for its parts again on each
 * query, so text and position follow what is painted now.
 */
#include "shared/kit/painted_parts.h"

#include "shared/kit/text.h"

#include <QAccessibleWidget>

namespace ondrel {

namespace {

class AccessiblePart : public QAccessibleInterface {
public:
    AccessiblePart(QWidget* host, int index) : m_host(host), m_index(index) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_host); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override { return kind == QAccessible::Name ? part().text : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return part().area.translated(m_host->mapToGlobal(QPoint())); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override { return {}; }

private:
    // Read afresh each time. `value()` gives an empty part when the list has become shorter than
    // `m_index`, so an item that a client still holds answers with empty text instead of reading
    // out of bounds.
    PaintedPart part() const
    {
        const auto* parts = dynamic_cast<const PaintedParts*>(m_host);
        return parts ? parts->paintedParts().value(m_index) : PaintedPart();
    }

    QWidget* m_host;
    int m_index;
};

class AccessibleParts : public QAccessibleWidget {
public:
    explicit AccessibleParts(QWidget* host) : QAccessibleWidget(host, QAccessible::List) {}

    // Registering handed the items over to Qt's accessibility cache, so they are deleted through
    // their ids.
    ~AccessibleParts() override
    {
        for (const QAccessible::Id id : m_children)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        const auto* parts = dynamic_cast<const PaintedParts*>(widget());
        return parts ? int(parts->paintedParts().size()) : 0;
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Items are made on demand and without gaps, so that the position in `m_children` equals
        // the part's index: asking for child 2 first registers 0, 1 and 2. The list never shrinks;
        // the check above keeps surplus items out of reach.
        while (m_children.size() <= index)
            m_children.append(
                QAccessible::registerAccessibleInterface(new AccessiblePart(widget(), int(m_children.size()))));
        return QAccessible::accessibleInterface(m_children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(m_children.indexOf(QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child))));
    }

private:
    mutable QList<QAccessible::Id> m_children;
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    // Only widgets can be ours; the browser engine's items are built without the type information of a cast.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (dynamic_cast<PaintedParts*>(object))
        return new AccessibleParts(static_cast<QWidget*>(object));
    if (auto* label = dynamic_cast<Text*>(object))
        return new QAccessibleWidget(label, QAccessible::StaticText);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleFor);
}

} // namespace ondrel

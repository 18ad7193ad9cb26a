#pragma once

// TAddressEditGroup: the entry of one IPv4 address as four octet edits with
// fixed dots between them, framed as one box. The rules are those of
// address_octets.h; this class only applies their answers to the edits.
//
// Every group of the link dialogs is one of these; they differ in their
// controls' names, the field they store into, the warning text and what
// runs after the field changed:
//
//   auto *ip = new TAddressEditGroup(deviceEnd, "edt_Net_IPAddress_", "edt_Net_Point_", 1,
//                                    N_("Invalid IP address, please re-enter!"), hdl());
//   ip->setTarget(&link.FtagNetwork.FNetwork_IP);
//   ip->setAfterChange([this] { Set_CommChanged(); });
//
// The group check stores the address when Enter is pressed in an octet or
// the focus leaves the group (an incomplete address is refused with the
// warning when leaving). A write guard may refuse the store; the octets then
// show the stored address again.

#include "link/result_sink.h"
#include "ui/connection/address_octets.h"

#include <QFrame>
#include <QLineEdit>

#include <array>
#include <functional>

class TAddressEditGroup;

// One octet edit: its keys, focus-in and focus-out go to its group.
class OctetEdit : public QLineEdit
{
    Q_OBJECT

public:
    OctetEdit(TAddressEditGroup *group, int k, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TAddressEditGroup *m_group;
    int m_k;
};

class TAddressEditGroup : public QFrame
{
    Q_OBJECT

public:
    // Designed size of a group.
    static constexpr int GroupWidth = 156;
    static constexpr int GroupHeight = 24;

    // The octets are named octetPrefix + 1..4, the dots pointPrefix +
    // firstPoint..firstPoint + 2. warning is the English text of the box
    // shown for an incomplete address; owner the handle its box belongs to.
    TAddressEditGroup(QWidget *parent, const QString &octetPrefix, const QString &pointPrefix,
                      int firstPoint, const char *warning, TWindowHandle owner);

    // The field the check stores into (must outlive the group).
    void setTarget(QString *target) { m_target = target; }
    // Runs after the check stored a changed address.
    void setAfterChange(std::function<void()> action) { m_afterChange = std::move(action); }
    // Asked before the check stores; false refuses the store and the octets
    // show the stored address again.
    void setWriteGuard(std::function<bool()> guard) { m_writeGuard = std::move(guard); }
    // What the octets show when the stored address is not a valid one
    // (refusal of a store).
    void setFallback(const QString &fallback) { m_fallback = fallback; }

    QLineEdit *octet(int k) const { return m_octets.at(std::size_t(k - 1)); }
    OctetTexts octets() const;
    // The four texts joined by "." as they stand.
    QString joined() const { return joinOctets(octets()); }

    // Writes the octets without running any rule.
    void fill(const OctetTexts &octets);
    // Fills the octets from a stored address, or from fallback when the
    // stored one is not a valid address; in that case the fallback is stored
    // too. True when it replaced the stored address.
    bool fillFromStored(QString &stored, const QString &fallback);

    // The group check: Enter form (0) or Exit form (1).
    void check(CheckForm form);
    // The check as if the focus had just left the group, for a button that
    // sends what the octets show: a complete address is stored, an
    // incomplete one gets the warning. True when the octets hold the stored
    // address afterwards.
    bool commit();

    // What the edits hand on (used by OctetEdit).
    // The key's rules; base applies the key to the edit itself (unless the
    // rules discard it).
    void octetKey(int k, QKeyEvent *event, const std::function<void()> &base);
    void octetChangedText(int k);
    void octetExit(int k, Qt::FocusReason reason);

private:
    bool apply(const GroupCheck &answer);
    void moveFocus(int k, OctetFocus focus);
    OctetState stateOf(int k) const;
    bool hasFocusInside() const;

    std::array<OctetEdit *, 4> m_octets{};
    const char *m_warning;
    TWindowHandle m_owner;
    QString *m_target = nullptr;
    QString m_fallback;
    std::function<void()> m_afterChange;
    std::function<bool()> m_writeGuard;
};

/*
 * A bare dialog named FKSM_Communication whose only child is the status label
 * rzstspn_CommunicationInfo.
 */
#include "ui/shell/communication_dialog.h"

#include <QLabel>

StubCommunicationDialog::StubCommunicationDialog()
{
    setObjectName(QStringLiteral("FKSM_Communication"));
    rzstspn_CommunicationInfo = new QLabel(this);
    rzstspn_CommunicationInfo->setObjectName(QStringLiteral("rzstspn_CommunicationInfo"));
}

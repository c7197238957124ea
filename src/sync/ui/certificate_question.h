#pragma once

// The question for a server certificate the system does not trust: what it is, and whether
// the user trusts it (its fingerprint is then pinned in the account).
#include "caldav_client.h"

#include <QString>

namespace punctora {

// "AB:CD:..." from lower-case hex, sixteen bytes a line, as certificate viewers show it.
QString GroupedFingerprint(const QByteArray& hexSha256);
// The question's text: the host, the certificate's subject, issuer, validity and fingerprint.
QString CertificateQuestionText(const QString& host, const CalDavFailure& failure);
// Asks through the prompter; true when the user trusts the certificate.
bool AskToTrustCertificate(const QString& host, const CalDavFailure& failure);

} // namespace punctora

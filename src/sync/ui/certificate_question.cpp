/*
 * Builds the text of the question about an untrusted server certificate, and asks it. The text is
 * the host, then the subject, issuer and validity of the first certificate parsed from the
 * failure's PEM data, then the SHA-256 fingerprint grouped into lines, then a closing warning.
 * AskToTrustCertificate hands that text to AskUser and reports whether the answer was yes.
 */
#include "certificate_question.h"

#include "shell_services.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSslCertificate>
#include <QStringList>

namespace punctora {

namespace {

// "CN, O, C" of a subject or issuer, in the order people read them.
QString nameOf(const QSslCertificate& certificate, bool issuer)
{
    // Each attribute present adds one part, and several values of one attribute are joined with "
    // / ". For example, a common name and a country give "name, country". No attribute at all
    // gives the translated "(not named)".
    QStringList parts;
    for (const auto attribute :
         {QSslCertificate::CommonName, QSslCertificate::Organization,
          QSslCertificate::OrganizationalUnitName, QSslCertificate::CountryName}) {
        const QStringList values =
            issuer ? certificate.issuerInfo(attribute) : certificate.subjectInfo(attribute);
        if (!values.isEmpty())
            parts.append(values.join(QStringLiteral(" / ")));
    }
    return parts.isEmpty() ? QCoreApplication::translate("CertificateQuestion", "(not named)")
                           : parts.join(QStringLiteral(", "));
}

} // namespace

// The hex is upper-cased and cut into two-character bytes, sixteen bytes to a line. A 64-character
// SHA-256 hex gives 32 bytes, so two lines of sixteen "AB:"-joined pairs. The loop condition drops
// a trailing odd character, and empty input gives an empty string.
QString GroupedFingerprint(const QByteArray& hexSha256)
{
    const QString hex = QString::fromLatin1(hexSha256).toUpper();
    QStringList lines;
    QStringList bytes;
    for (int i = 0; i + 1 < hex.size(); i += 2) {
        bytes.append(hex.mid(i, 2));
        if (bytes.size() == 16) {
            lines.append(bytes.join(QLatin1Char(':')));
            bytes.clear();
        }
    }
    // A final line shorter than sixteen bytes is still shown.
    if (!bytes.isEmpty())
        lines.append(bytes.join(QLatin1Char(':')));
    return lines.join(QLatin1Char('\n'));
}

QString CertificateQuestionText(const QString& host, const CalDavFailure& failure)
{
    QString text = QCoreApplication::translate(
                       "CertificateQuestion",
                       "The server %1 presented a certificate that this system does not trust. "
                       "Someone may be posing as your server, or the server uses a certificate "
                       "of its own.")
                       .arg(host);
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(failure.certificatePem);
    // When the PEM cannot be parsed, the subject, issuer and validity lines are left out. The
    // fingerprint below is still shown, since it comes from a separate field.
    if (!certificates.isEmpty()) {
        const QSslCertificate& certificate = certificates.first();
        // A default QLocale follows the system locale, so the dates are written as the user reads
        // them.
        const QLocale locale;
        text += QStringLiteral("\n\n") +
                QCoreApplication::translate("CertificateQuestion", "Issued to: %1")
                    .arg(nameOf(certificate, false));
        text +=
            QLatin1Char('\n') + QCoreApplication::translate("CertificateQuestion", "Issued by: %1")
                                    .arg(nameOf(certificate, true));
        text +=
            QLatin1Char('\n') +
            QCoreApplication::translate("CertificateQuestion", "Valid from %1 to %2")
                .arg(locale.toString(certificate.effectiveDate().toLocalTime(),
                                     QLocale::ShortFormat),
                     locale.toString(certificate.expiryDate().toLocalTime(), QLocale::ShortFormat));
    }
    text += QStringLiteral("\n\n") +
            QCoreApplication::translate("CertificateQuestion", "SHA-256 fingerprint:") +
            QLatin1Char('\n') + GroupedFingerprint(failure.certificateSha256);
    text += QStringLiteral("\n\n") +
            QCoreApplication::translate(
                "CertificateQuestion",
                "Trust it only if this fingerprint is the one your server's administrator "
                "gave you. Punctora will then accept this certificate, and only this one, "
                "from the server; a changed certificate is asked about again.");
    return text;
}

bool AskToTrustCertificate(const QString& host, const CalDavFailure& failure)
{
    // Only an IDYES answer counts as trust. Any other answer, including a closed box, means no
    // trust.
    return AskUser(CertificateQuestionText(host, failure), MB_TRUSTCANCEL | 0x30) == IDYES;
}

} // namespace punctora

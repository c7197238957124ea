#pragma once

// What the two halves of a sync run (sync_run.cpp, sync_push.cpp) share: request bodies,
// property names and small checks.
#include "caldav_client.h"

#include <QCoreApplication>
#include <QXmlStreamWriter>

#include <optional>

namespace punctora::sync_run {

// The multistatus a reply carries; none when the server failed (why: its message) or the answer
// is not a multistatus (why: unreadable).
inline std::optional<DavMultistatus> ReadMultistatus(const DavReply& reply,
                                                     const QString& unreadable, QString* why)
{
    if (const CalDavFailure failure = CalDavClient::failureFor(reply);
        failure.kind != CalDavFailure::None) {
        *why = failure.message;
        return std::nullopt;
    }
    DavMultistatus answer = ParseMultistatus(reply.body);
    if (!answer.valid) {
        *why = unreadable;
        return std::nullopt;
    }
    return answer;
}

inline const QString kGetEtag = DavKey(kDavNs, QStringLiteral("getetag"));
inline const QString kResourceType = DavKey(kDavNs, QStringLiteral("resourcetype"));
inline const QString kCollection = DavKey(kDavNs, QStringLiteral("collection"));
inline const QString kSyncToken = DavKey(kDavNs, QStringLiteral("sync-token"));
inline const QString kCtag = DavKey(kCalServerNs, QStringLiteral("getctag"));
inline const QString kCalendarData = DavKey(kCalDavNs, QStringLiteral("calendar-data"));

// An XML request body: root element, then the properties asked for.
class RequestBody
{
public:
    RequestBody(const QString& ns, const QString& root) : m_xml(&m_bytes)
    {
        m_xml.writeStartDocument();
        m_xml.writeNamespace(kDavNs, QStringLiteral("d"));
        m_xml.writeNamespace(kCalDavNs, QStringLiteral("c"));
        m_xml.writeNamespace(kCalServerNs, QStringLiteral("cs"));
        m_xml.writeStartElement(ns, root);
    }
    QXmlStreamWriter& xml() { return m_xml; }
    void properties(const QList<std::pair<QString, QString>>& names)
    {
        m_xml.writeStartElement(kDavNs, QStringLiteral("prop"));
        for (const auto& [ns, name] : names)
            m_xml.writeEmptyElement(ns, name);
        m_xml.writeEndElement();
    }
    QByteArray finish()
    {
        m_xml.writeEndDocument();
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
};

inline bool Succeeded(const DavReply& reply)
{
    return reply.failure.kind == CalDavFailure::None && reply.httpStatus >= 200 &&
           reply.httpStatus < 300;
}

inline bool SameKeys(const QString& dayKeyA, const QString& timeKeyA, const QString& dayKeyB,
                     const QString& timeKeyB)
{
    return dayKeyA.compare(dayKeyB, Qt::CaseInsensitive) == 0 &&
           timeKeyA.compare(timeKeyB, Qt::CaseInsensitive) == 0;
}

} // namespace punctora::sync_run

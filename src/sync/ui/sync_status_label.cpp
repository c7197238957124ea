/*
 * Shows the sync state in one line under the window, with a progress bar and a conflicts link.
 * ElidingLabel cuts the text to the width available, with the full text as its tool tip. Between
 * syncs, refresh rebuilds the text from the stored state whenever the store changes. The
 * scheduler's started, progress and finished signals set m_syncing, which keeps refresh from
 * overwriting the progress text. Conflicts from a successful sync stay available through the link.
 */
#include "sync_status_label.h"

#include "clock.h"
#include "date_format.h"
#include "guarded.h"
#include "shell_services.h"
#include "store_changes.h"
#include "sync_scheduler.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace punctora {

namespace {

// A one-line label that elides its text to the width it has, so a long failure text never
// widens the window; the whole text is its tool tip when cut.
class ElidingLabel : public QLabel
{
public:
    using QLabel::QLabel;

    void setFullText(const QString& text)
    {
        m_fullText = text;
        // The size hint depends on the full text, so the layout is told to ask again.
        updateGeometry();
        elide();
    }
    QString fullText() const { return m_fullText; }

    QSize sizeHint() const override
    {
        // The layout is asked for the width of the whole text, but the label can shrink to
        // minimumSizeHint and elide.
        return {fontMetrics().horizontalAdvance(m_fullText), QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override
    {
        // Room for an ellipsis and a few characters.
        return {fontMetrics().averageCharWidth() * 6, QLabel::minimumSizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        elide();
    }
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            elide();
    }

private:
    void elide()
    {
        // Eliding uses the width of the contents rectangle, so it is redone on resize and on font
        // or style changes. setText is called only when the shown text changes, and the tool tip
        // is set only when text was cut.
        const QString shown =
            fontMetrics().elidedText(m_fullText, Qt::ElideRight, contentsRect().width());
        if (shown != text())
            setText(shown);
        setToolTip(shown == m_fullText ? QString() : m_fullText);
    }

    QString m_fullText;
};

} // namespace

SyncStatusLabel::SyncStatusLabel(SyncScheduler* scheduler, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("syncStatus"));
    textLabel = new ElidingLabel(this);
    textLabel->setObjectName(QStringLiteral("syncStatusText"));
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("syncProgress"));
    progressBar->setMaximumWidth(120);
    progressBar->setTextVisible(false);
    progressBar->setVisible(false);
    conflictsLink = new QLabel(this);
    conflictsLink->setObjectName(QStringLiteral("syncConflictsLink"));
    conflictsLink->setVisible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(textLabel, 1);
    layout->addWidget(conflictsLink);
    layout->addWidget(progressBar);

    connect(conflictsLink, &QLabel::linkActivated, this,
            Guarded(this, &SyncStatusLabel::showConflicts));
    connect(StoreChanges::instance(), &StoreChanges::changed, this,
            Guarded(this, &SyncStatusLabel::refresh));
    if (scheduler) {
        connect(scheduler, &SyncScheduler::started, this,
                Guarded(this, &SyncStatusLabel::onStarted));
        connect(scheduler, &SyncScheduler::progress, this,
                Guarded(this, &SyncStatusLabel::onProgress));
        connect(scheduler, &SyncScheduler::finished, this,
                Guarded(this, &SyncStatusLabel::onFinished));
        // The current state is read from the scheduler, so a label created during a sync does not
        // replace the progress with the stored state.
        m_syncing = scheduler->isSyncing();
    }
    refresh();
}

// No account gives empty text. A success today shows only the time. A success on an earlier day
// shows the short date, a space, and the time.
QString SyncStatusLabel::stateText(const SyncState& state, bool accountSet)
{
    if (!accountSet)
        return {};
    switch (state.outcome) {
    case SyncOutcome::Never:
        return tr("Not synced yet");
    case SyncOutcome::Succeeded: {
        const QDateTime at = state.finishedAt.toLocalTime();
        // The day only when it is not today: a status read at a glance.
        const QString when =
            at.date() == Clock::today()
                ? ShortTimeText(at.time())
                : ShortDateText(at.date()) + QLatin1Char(' ') + ShortTimeText(at.time());
        return tr("Synced at %1").arg(when);
    }
    case SyncOutcome::Failed:
        return tr("Sync failed: %1").arg(state.failure);
    }
    return {};
}

void SyncStatusLabel::refresh()
{
    const bool accountSet = SyncAccountIsSet();
    // The whole widget is hidden while no account is set.
    setVisible(accountSet);
    if (m_syncing)
        return; // the progress stays until the sync ends
    setText(stateText(ReadSyncState(), accountSet));
}

QString SyncStatusLabel::text() const
{
    // The cast is valid because the constructor always creates textLabel as an ElidingLabel.
    return static_cast<const ElidingLabel*>(textLabel)->fullText();
}

void SyncStatusLabel::setText(const QString& text)
{
    static_cast<ElidingLabel*>(textLabel)->setFullText(text);
}

void SyncStatusLabel::onStarted()
{
    m_syncing = true;
    setText(tr("Syncing..."));
    progressBar->setRange(0, 0);
    progressBar->setVisible(true);
}

void SyncStatusLabel::onProgress(int done, int total, const QString& step)
{
    // A progress signal that arrives without a started signal still switches to syncing.
    if (!m_syncing)
        onStarted();
    // A total of zero gives the range 0–0, a moving bar, and negative totals are treated as zero.
    // done is clamped, so 7 of 5 shows as 5 of 5.
    progressBar->setRange(0, qMax(total, 0));
    progressBar->setValue(qMin(done, total));
    setText(step.isEmpty() ? tr("Syncing...") : tr("Syncing: %1").arg(step));
}

void SyncStatusLabel::onFinished(const SyncSummary& summary)
{
    m_syncing = false;
    progressBar->setVisible(false);
    if (summary.ok()) {
        // The conflict list and link change only after a successful sync. A failed sync keeps the
        // earlier ones.
        m_conflicts = summary.conflictNotes;
        // The count text is HTML-escaped before it goes inside the link markup.
        conflictsLink->setText(tr("<a href=\"#conflicts\">%1</a>")
                                   .arg((summary.conflictNotes.size() == 1
                                             ? tr("1 conflict")
                                             : tr("%1 conflicts").arg(summary.conflictNotes.size()))
                                            .toHtmlEscaped()));
        conflictsLink->setVisible(!m_conflicts.isEmpty());
    }
    // m_syncing is already false here, so refresh replaces the progress text with the stored
    // outcome.
    refresh();
    // The conflicts pop up on their own only when the window is showing. Otherwise they wait
    // behind the link.
    if (summary.ok() && !m_conflicts.isEmpty() && window()->isVisible())
        showConflicts();
}

void SyncStatusLabel::showConflicts()
{
    if (m_conflicts.isEmpty())
        return;
    AskUser(tr("Sync Conflicts\n\nThese events were changed here and on the server since the "
               "last sync. The server's version stays in place; your edit is kept as a copy "
               "beside it:\n\n%1")
                .arg(m_conflicts.join(QLatin1Char('\n'))),
            MB_ICONINFORMATION);
}

} // namespace punctora

#include "holiday_editor.h"

#include "arrow_button.h"
#include "clock.h"
#include "date_format.h"
#include "grid_line_delegate.h"
#include "guarded.h"
#include "settings_store.h"
#include "shell_services.h"
#include "new_holiday_dialog.h"
#include "public_holidays_dialog.h"
#include "window_placement.h"

#include <QAction>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace punctora {

namespace {

const QString kPlacementKey = QStringLiteral("Holidays Editor");
constexpr int kDateRole = Qt::UserRole;

// A row keeps the date it was listed for; rows sort by it, earliest first.
class HolidayItem : public QTreeWidgetItem
{
public:
    explicit HolidayItem(const Holiday& holiday)
    {
        setData(0, kDateRole, holiday.date);
        setText(0, DateKey(holiday.date));
        setText(1, holiday.name);
    }
    QDate date() const { return data(0, kDateRole).toDate(); }
    bool operator<(const QTreeWidgetItem& other) const override
    {
        return date() < other.data(0, kDateRole).toDate();
    }
};

} // namespace

HolidayEditor::HolidayEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HolidayEditor"));
    setWindowTitle(tr("Holiday Editor"));
    setSizeGripEnabled(true);
    m_dialogRunner = [](QDialog& dialog) {
        dialog.exec();
    };

    btn_BackYear = MakeArrowButton(this, QStringLiteral("btn_BackYear"),
                                   QStringLiteral("arrow-double-left.png"), Qt::LeftArrow,
                                   tr("Previous year"));
    btn_ForwardYear =
        MakeArrowButton(this, QStringLiteral("btn_ForwardYear"),
                        QStringLiteral("arrow-double-right.png"), Qt::RightArrow, tr("Next year"));
    pnl_Date = new QLabel(this);
    pnl_Date->setObjectName(QStringLiteral("pnl_Date"));
    pnl_Date->setAlignment(Qt::AlignCenter);
    pnl_Date->setAutoFillBackground(true);
    pnl_Date->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont yearFont = pnl_Date->font();
    yearFont.setBold(true);
    pnl_Date->setFont(yearFont);
    QPalette yearPalette = pnl_Date->palette();
    yearPalette.setColor(QPalette::Window, Qt::white);
    yearPalette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    pnl_Date->setPalette(yearPalette);
    pnl_Date->setFixedHeight(22);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({tr("Date"), tr("Holiday")});
    ListView1->setColumnWidth(0, 100);
    // The Holiday column takes the rest of the width (250 at the designed size), so no
    // horizontal scroll bar appears for nothing.
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setItemDelegate(new GridLineDelegate(ListView1));
    ListView1->header()->setSectionsClickable(false);
    ListView1->header()->setStretchLastSection(true);

    btn_PublicHolidays = new QPushButton(tr("Add &Public Holidays..."), this);
    btn_PublicHolidays->setObjectName(QStringLiteral("btn_PublicHolidays"));
    btn_Help = new QPushButton(tr("Help"), this);
    btn_Help->setObjectName(QStringLiteral("btn_Help"));
    btn_Delete = new QPushButton(tr("&Delete"), this);
    btn_Delete->setObjectName(QStringLiteral("btn_Delete"));
    btn_New = new QPushButton(tr("&New"), this);
    btn_New->setObjectName(QStringLiteral("btn_New"));
    btn_Close = new QPushButton(tr("Close"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    for (QPushButton* button : {btn_PublicHolidays, btn_Help, btn_Delete, btn_New, btn_Close})
        button->setAutoDefault(false);

    auto* yearRow = new QHBoxLayout;
    yearRow->setSpacing(2);
    yearRow->addWidget(btn_BackYear);
    yearRow->addWidget(pnl_Date, 1);
    yearRow->addWidget(btn_ForwardYear);
    auto* publicRow = new QHBoxLayout;
    publicRow->addWidget(btn_PublicHolidays);
    publicRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addStretch(1);
    for (QPushButton* button : {btn_Help, btn_Delete, btn_New, btn_Close}) {
        button->setMinimumWidth(0);
        button->setMaximumWidth(qMax(72, button->sizeHint().width()));
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(yearRow);
    layout->addWidget(ListView1, 1);
    layout->addLayout(publicRow);
    layout->addLayout(buttons);
    resize(QSize(319, 424).expandedTo(minimumSizeHint()));

    // The Delete key does what the button does.
    auto* deleteKey = new QAction(ListView1);
    deleteKey->setShortcut(QKeySequence::Delete);
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    ListView1->addAction(deleteKey);

    connect(btn_BackYear, &QToolButton::clicked, this,
            Guarded(this, &HolidayEditor::btn_BackYearClick));
    connect(btn_ForwardYear, &QToolButton::clicked, this,
            Guarded(this, &HolidayEditor::btn_ForwardYearClick));
    connect(btn_PublicHolidays, &QPushButton::clicked, this,
            Guarded(this, &HolidayEditor::btn_PublicHolidaysClick));
    connect(btn_Help, &QPushButton::clicked, this, Guarded(this, &HolidayEditor::btn_HelpClick));
    connect(btn_Delete, &QPushButton::clicked, this,
            Guarded(this, &HolidayEditor::btn_DeleteClick));
    connect(deleteKey, &QAction::triggered, this, Guarded(this, &HolidayEditor::btn_DeleteClick));
    connect(btn_New, &QPushButton::clicked, this, Guarded(this, &HolidayEditor::btn_NewClick));
    connect(btn_Close, &QPushButton::clicked, this, Guarded(this, &HolidayEditor::btn_CloseClick));
}

void HolidayEditor::showEvent(QShowEvent* event)
{
    RunGuarded([&] {
        if (!m_shown) {
            m_shown = true;
            FormShow();
        }
        QDialog::showEvent(event);
    });
}

void HolidayEditor::FormShow()
{
    m_referenceDate = Clock::now();
    RestoreWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    LoadHolidayYear(referenceYearText());
}

// Every way out (Close, Escape, the title bar) comes through here.
void HolidayEditor::done(int result)
{
    // A placement that cannot be stored is shown, but never keeps the editor open.
    try {
        SaveWindowPlacement(kRootPath, this, kPlacementKey, true, true);
    } catch (...) {
        QDialog::done(result);
        throw;
    }
    QDialog::done(result);
}

QString HolidayEditor::referenceYearText() const
{
    return FormatDateTime(QStringLiteral("yyyy"), m_referenceDate.date());
}

void HolidayEditor::LoadHolidayYear(const QString& yearText)
{
    ListView1->clear();
    bool ok = false;
    const int year = yearText.toInt(&ok);
    if (ok) {
        for (const Holiday& holiday : ListHolidays(year))
            ListView1->addTopLevelItem(new HolidayItem(holiday));
    }
    pnl_Date->setText(yearText);
    ListView1->sortItems(0, Qt::AscendingOrder);
}

QList<Holiday> HolidayEditor::rows() const
{
    QList<Holiday> holidays;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const auto* item = static_cast<const HolidayItem*>(ListView1->topLevelItem(i));
        holidays.append({item->date(), item->text(1)});
    }
    return holidays;
}

void HolidayEditor::RewriteHolidayYear()
{
    bool ok = false;
    const int year = pnl_Date->text().toInt(&ok);
    if (!ok)
        return;
    try {
        punctora::RewriteHolidayYear(year, rows());
    } catch (...) {
        // The rewrite is all or nothing: show again what the store still holds.
        LoadHolidayYear(pnl_Date->text());
        throw;
    }
}

void HolidayEditor::moveYears(int years)
{
    // QDate::addMonths keeps the day and clamps it to the target month (29 February to 28).
    m_referenceDate = m_referenceDate.addMonths(12 * years);
    LoadHolidayYear(referenceYearText());
}

void HolidayEditor::btn_BackYearClick()
{
    moveYears(-1);
}

void HolidayEditor::btn_ForwardYearClick()
{
    moveYears(1);
}

void HolidayEditor::btn_DeleteClick()
{
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item || !item->isSelected())
        return;
    const int index = ListView1->indexOfTopLevelItem(item);
    delete ListView1->takeTopLevelItem(index);
    RewriteHolidayYear();
    // The next row is selected, so Delete can be pressed again.
    if (QTreeWidgetItem* next =
            ListView1->topLevelItem(qMin(index, ListView1->topLevelItemCount() - 1))) {
        ListView1->setCurrentItem(next);
    }
}

void HolidayEditor::btn_NewClick()
{
    NewHolidayDialog dialog(this);
    dialog.setDate(m_referenceDate.date());
    m_dialogRunner(dialog);
    LoadHolidayYear(referenceYearText());
}

void HolidayEditor::btn_PublicHolidaysClick()
{
    PublicHolidaysDialog dialog(this, m_referenceDate.date().year());
    m_dialogRunner(dialog);
    if (dialog.result() == QDialog::Accepted)
        m_referenceDate = m_referenceDate.addYears(dialog.year() - m_referenceDate.date().year());
    LoadHolidayYear(referenceYearText());
}

void HolidayEditor::btn_HelpClick()
{
    ShowHelpTopic(QStringLiteral("Holiday Editor"));
}

void HolidayEditor::btn_CloseClick()
{
    close();
}

} // namespace punctora

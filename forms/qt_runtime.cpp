#include "forms/qt_runtime.h"

#include "forms/form.h"
#include "forms/text.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kalvano::forms {

namespace {

class QtTimerBackend : public TimerBackend {
public:
    explicit QtTimerBackend(std::function<void()> tick) {
        QObject::connect(&m_timer, &QTimer::timeout, [fn = std::move(tick)] { fn(); });
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

float dotsToTwips(qreal dpi) { return dpi > 0 ? static_cast<float>(1440.0 / dpi) : 15.0f; }

// The room a message box's title bar takes beside its title (icon and buttons), in lines of the
// box's font.
constexpr int kTitleBarDecorationLines = 8;

}  // namespace

QtRuntime::QtRuntime(std::filesystem::path programFolder) : m_programFolder(std::move(programFolder)) {}

QtRuntime::~QtRuntime() = default;

std::unique_ptr<QMessageBox> buildMessageBox(const MessageBoxRequest& request) {
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(request.title);
    // Texts are shown as written, and a carriage return (alone or before a line feed) starts a
    // new line, so that a text reads the same whichever line end it was written with.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    switch (request.icon) {
        case MsgBoxIcon::None: box->setIcon(QMessageBox::NoIcon); break;
        case MsgBoxIcon::Information: box->setIcon(QMessageBox::Information); break;
        case MsgBoxIcon::Exclamation: box->setIcon(QMessageBox::Warning); break;
    }
    if (request.buttons == MsgBoxButtons::YesNo) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        // Closing the box through its frame answers No.
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
    }
    // A box sizes itself to its text and buttons only; a short text under a longer title would
    // cut the title. The box is made wide enough for the title and the title bar's icon and
    // buttons. (The box keeps its own size rules, so the room goes in as a spacer of its layout.)
    const QFontMetrics metrics(box->font());
    const int titleRoom = metrics.horizontalAdvance(request.title) + kTitleBarDecorationLines * metrics.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    return box;
}

MsgBoxResult QtRuntime::messageBox(const MessageBoxRequest& request) {
    std::unique_ptr<QMessageBox> box = buildMessageBox(request);
    const int answer = box->exec();
    if (request.buttons == MsgBoxButtons::YesNo) return answer == QMessageBox::Yes ? MsgBoxResult::Yes : MsgBoxResult::No;
    return MsgBoxResult::Ok;
}

void QtRuntime::runModal(Form& form) {
    if (!form.isLoaded() || !form.visible()) return;
    QEventLoop loop;
    m_modalLoops[&form] = &loop;
    loop.exec();
    m_modalLoops.erase(&form);
}

void QtRuntime::endModal(Form& form) {
    auto it = m_modalLoops.find(&form);
    if (it != m_modalLoops.end()) it->second->quit();
}

void QtRuntime::yield() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtRuntime::endProgram() {
    // At once: no window event and no further statement of any handler may run. Nothing of
    // ours is buffered (the settings file is written whole when it changes), so the process
    // leaves without unwinding the windows.
    std::fflush(nullptr);
    std::_Exit(0);
}

void QtRuntime::post(std::function<void()> event) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(event), Qt::QueuedConnection);
}

void QtRuntime::scheduleCollect(std::function<void()> collect) { post(std::move(collect)); }

TwipsSize QtRuntime::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {1024 * 15.0f, 768 * 15.0f};
    const QRect rect = screen->geometry();
    return {static_cast<float>(rect.width()) * twipsPerPixelX(), static_cast<float>(rect.height()) * twipsPerPixelY()};
}

float QtRuntime::twipsPerPixelX() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? dotsToTwips(screen->logicalDotsPerInchX()) : 15.0f;
}

float QtRuntime::twipsPerPixelY() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? dotsToTwips(screen->logicalDotsPerInchY()) : 15.0f;
}

QStringList QtRuntime::screenFonts() const {
    QStringList fonts = QFontDatabase::families();
    // The names we draw with a metric clone count as installed when the clone is.
    for (const char* alias : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"}) {
        const QString name = QString::fromLatin1(alias);
        if (!fonts.contains(name) && fonts.contains(qtFamilyFor(name))) fonts.append(name);
    }
    return fonts;
}

std::filesystem::path QtRuntime::programFolder() const {
    return m_programFolder.empty() ? executableFolder() : m_programFolder;
}

std::vector<std::string> QtRuntime::listProgramFolder(const QString& pattern) const {
    return listFolder(programFolder(), pattern);
}

std::unique_ptr<TimerBackend> QtRuntime::createTimer(std::function<void()> tick) {
    return std::make_unique<QtTimerBackend>(std::move(tick));
}

std::filesystem::path executableFolder() {
    // The link names the executable in the file system's own bytes; the application's path is
    // text and loses a folder name that is not in the user's character set.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && executable.is_absolute()) return executable.parent_path();
    return std::filesystem::path(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}

std::vector<std::string> listFolder(const std::filesystem::path& folder, const QString& pattern) {
    if (folder.empty()) return {};
    // Each name as text, for the pattern and the order, and as the file system's bytes, which the
    // text may not give back (a name in no particular character set): the bytes open the file.
    struct Name {
        QString text;
        std::string bytes;
    };
    std::vector<Name> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string bytes = it->path().filename().native();
        QString text = QFile::decodeName(QByteArray::fromStdString(bytes));
        if (wildcardMatch(pattern, text)) found.push_back({std::move(text), std::move(bytes)});
    }
    std::sort(found.begin(), found.end(), [](const Name& a, const Name& b) {
        const int folded = a.text.compare(b.text, Qt::CaseInsensitive);
        if (folded != 0) return folded < 0;
        return a.text != b.text ? a.text < b.text : a.bytes < b.bytes;
    });
    std::vector<std::string> names;
    names.reserve(found.size());
    for (Name& name : found) names.push_back(std::move(name.bytes));
    return names;
}

}  // namespace kalvano::forms

/*
 * Implements the UNO helpers declared in uno_office.h: text and path conversion, reaching an
 * office over a named pipe, starting one, and walking its open documents. connect() ignores
 * SIGPIPE, refuses a pipe that is not ours, builds the process-wide local context once and
 * resolves the pipe's URL to the office's component context. attachOrStart() tries connect()
 * first, then runs the office with officeArguments() and polls connect() until its deadline.
 * desktopOf(), documentsIn(), findDocument() and sheetsOf() then reach the office's documents, and
 * isOpenFrom() compares paths only after canonicalising both. The local context and the SIGPIPE
 * choice are process-wide state, each set up at most once.
 */
#include "spreadsheet/uno_office.h"

#include "spreadsheet/office_process.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>
#include <utility>
#include <variant>

namespace kalvano::spreadsheet::uno {

namespace {

constexpr const char* kBootstrapVariable = "URE_BOOTSTRAP";

// Our own UNO environment, made once and kept to the end of the process: torn down at exit it
// would outlive the bridges' threads.
Reference<css::uno::XComponentContext> localContext() {
    // A failed bootstrap stores an empty reference, and call_once never retries it, so from then
    // on every connect() returns null at its is() check.
    static Reference<css::uno::XComponentContext>* context = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        // Without it the bootstrap looks for its settings beside our executable and crashes.
        ::setenv(kBootstrapVariable, "vnd.sun.star.pathname:" KALVANO_OFFICE_PROGRAM "/fundamentalrc", 1);
        try {
            context = new Reference<css::uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
        } catch (const css::uno::Exception&) {
            context = new Reference<css::uno::XComponentContext>();
        }
    });
    return *context;
}

std::vector<std::string> officeArguments(const CalcOptions& options) {
    std::vector<std::string> args;
    // An empty soffice option falls back to the office executable in the program folder fixed at
    // build time.
    args.push_back(options.soffice.empty() ? std::string(KALVANO_OFFICE_PROGRAM "/soffice") : options.soffice);
    args.push_back("--norestore");
    args.push_back("--nologo");
    args.push_back("--nodefault");
    // The office listens on the same name that connect() resolves, so both must take it from
    // pipeName(options) or the started office is never found.
    args.push_back("--accept=pipe,name=" + pipeName(options) + ";urp;");
    if (options.headless) {
        args.push_back("--headless");
        args.push_back("--invisible");
    }
    // The profile folder is passed as a file URL that fileUrl() has made absolute, so a relative
    // folder still names one place whatever the office's working directory.
    if (!options.profileFolder.empty())
        args.push_back("-env:UserInstallation=" + toUtf8(fileUrl(options.profileFolder)));
    return args;
}

// weakly_canonical resolves "." and "..", and symlinks in the part of the path that exists; on
// error the path comes back unchanged, so the match falls back to exact text. For example,
// "out/../book.ods" and "book.ods" compare equal.
std::string comparable(const std::string& path) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

}  // namespace

OUString fromUtf8(const std::string& text) {
    return OUString(text.data(), static_cast<sal_Int32>(text.size()), RTL_TEXTENCODING_UTF8);
}

// The length is passed explicitly, so the copy keeps embedded NUL characters.
std::string toUtf8(const OUString& text) {
    rtl::OString bytes = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(bytes.getStr(), static_cast<size_t>(bytes.getLength()));
}

// A value that is not text is read as a double.
css::uno::Any toAny(const CellValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return css::uno::Any(fromUtf8(*text));
    return css::uno::Any(std::get<double>(value));
}

// Exactly `count` values are read from the front, so the caller must pass a count no larger than
// values.size().
css::uno::Sequence<css::uno::Any> rowOf(const std::vector<CellValue>& values, size_t count) {
    css::uno::Sequence<css::uno::Any> row(static_cast<sal_Int32>(count));
    for (size_t c = 0; c < count; ++c)
        row.getArray()[c] = toAny(values[c]);
    return row;
}

css::beans::PropertyValue property(const char* name, css::uno::Any value) {
    css::beans::PropertyValue p;
    p.Name = OUString::createFromAscii(name);
    p.Value = std::move(value);
    return p;
}

std::string pipeName(const CalcOptions& options) {
    return options.pipeName.empty() ? std::string("kalvano_calc") : options.pipeName;
}

OUString fileUrl(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    OUString url;
    osl::FileBase::getFileURLFromSystemPath(fromUtf8(error ? path : absolute.string()), url);
    return url;
}

// The bridge talks to the office through a pipe: when the office has gone (closed by the user,
// or ended), a write on it must fail as an error that the caller skips, not end this program with
// SIGPIPE. Set once, and only when nobody has chosen a handler for it.
void ignoreBrokenPipes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The handler is only queried and never changed when it is not SIG_DFL, and nothing
        // changes when the query fails.
        struct sigaction current {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGPIPE, SIG_IGN);
    });
}

PipeState pipeState(const std::string& name) {
    // Where the office's runtime makes a named pipe: the shared temporary folder, the name
    // prefixed with the user's id.
    const std::string path = "/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_" + name;
    struct stat status {};
    // lstat does not follow a link, so a symlink at the path counts as Foreign rather than as the
    // socket it points to. Any failure other than ENOENT, such as a denied lookup, is Foreign too.
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? PipeState::Missing : PipeState::Foreign;
    return S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid() ? PipeState::Ours : PipeState::Foreign;
}

std::string uniquePipeName() {
    std::random_device random;
    char suffix[17];
    // Two 32-bit random values become 16 hex digits; the buffer's 17th byte holds the NUL. With
    // pid 4242 the name is "kalvano_calc_4242_" followed by those digits.
    std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
    return "kalvano_calc_" + std::to_string(::getpid()) + "_" + suffix;
}

Reference<css::uno::XComponentContext> connect(const CalcOptions& options) {
    // Broken pipes are ignored before any bridge is made, and a foreign pipe is refused before
    // anything is sent on it. A Missing pipe still goes on to resolve, which fails and comes back
    // as null.
    ignoreBrokenPipes();
    if (pipeState(pipeName(options)) == PipeState::Foreign)
        return {};
    auto local = localContext();
    if (!local.is())
        return {};
    try {
        auto resolver = css::bridge::UnoUrlResolver::create(local);
        auto office = resolver->resolve("uno:pipe,name=" + fromUtf8(pipeName(options)) +
                                        ";urp;StarOffice.ComponentContext");
        // UNO_QUERY yields null when the resolved object is not a component context.
        return Reference<css::uno::XComponentContext>(office, css::uno::UNO_QUERY);
    } catch (const css::uno::Exception&) {
        return {};
    }
}

Reference<css::uno::XComponentContext> attachOrStart(const CalcOptions& options, std::chrono::milliseconds timeout,
                                                     bool detach, pid_t* started) {
    if (started != nullptr)
        *started = -1;
    if (auto office = connect(options); office.is())
        return office;
    // With attachOnly, no office is started.
    if (options.attachOnly)
        return {};
    // The deadline is fixed before the process starts, so start-up time counts against the
    // timeout. Each poll comes after a 100 ms sleep, so 5000 ms allow about 50 tries.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const pid_t pid = startProcess(officeArguments(options), detach, kBootstrapVariable);
    if (pid < 0)
        return {};
    // `started` keeps the pid even when null is returned, so the caller can still end an office
    // that was started but never answered.
    if (started != nullptr)
        *started = pid;
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (auto office = connect(options); office.is())
            return office;
    }
    return {};
}

Reference<css::frame::XDesktop2> desktopOf(const Reference<css::uno::XComponentContext>& office) {
    try {
        return css::frame::Desktop::create(office);
    } catch (const css::uno::Exception&) {
        return {};
    }
}

// A new, unsaved document has an empty URL, and a URL that is not a file URL fails the conversion;
// both give false.
bool isOpenFrom(const Reference<css::frame::XModel>& model, const std::string& path) {
    if (!model.is() || model->getURL().isEmpty())
        return false;
    OUString systemPath;
    if (osl::FileBase::getSystemPathFromFileURL(model->getURL(), systemPath) != osl::FileBase::E_None)
        return false;
    return comparable(toUtf8(systemPath)) == comparable(path);
}

std::vector<Reference<css::frame::XModel>> documentsIn(const Reference<css::frame::XDesktop2>& desktop) {
    std::vector<Reference<css::frame::XModel>> all;
    auto enumeration = desktop->getComponents()->createEnumeration();
    while (enumeration->hasMoreElements())
        if (Reference<css::frame::XModel> model(enumeration->nextElement(), css::uno::UNO_QUERY); model.is())
            all.push_back(model);
    return all;
}

Reference<css::frame::XModel> findDocument(const Reference<css::frame::XDesktop2>& desktop, const std::string& path) {
    // When several documents match, the first in the office's enumeration wins.
    for (const auto& model : documentsIn(desktop))
        if (isOpenFrom(model, path))
            return model;
    return {};
}

Reference<css::container::XIndexAccess> sheetsOf(const Reference<css::frame::XModel>& model) {
    // UNO_QUERY_THROW throws when the model is not a spreadsheet document.
    Reference<css::sheet::XSpreadsheetDocument> document(model, css::uno::UNO_QUERY_THROW);
    return Reference<css::container::XIndexAccess>(document->getSheets(), css::uno::UNO_QUERY_THROW);
}

}  // namespace kalvano::spreadsheet::uno

// The exports' spreadsheet interface on LibreOffice Calc, reached through UNO over a pipe.
#include "spreadsheet/calc_module.h"
#include "spreadsheet/timed_calls.h"
#include "spreadsheet/uno_office.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/task/XInteractionRequest.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/implbase1.hxx>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XCellRange.hpp>

#include <algorithm>
#include <exception>
#include <utility>

namespace kalvano::spreadsheet {

namespace {

using namespace uno;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// Runs one call on the office; false when it refused (an exception). An office that has gone
// away (the bridge is disposed) loses the line: nothing more is sent on it.
template <typename Call>
bool guarded(TimedCalls& line, Call&& call) {
    try {
        return call();
    } catch (const css::lang::DisposedException&) {
        line.loseLine();
        return false;
    } catch (const css::uno::Exception&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// What a line has learnt of the office, used only on the line's worker: the workbook the last
// export opened (asking it whether it is still open from the path costs one call, where looking
// through every open document costs several for each) and the window of the frame last shown.
class Known {
public:
    Reference<css::frame::XModel> openFrom(const std::string& path) {
        if (!m_model.is() || path != m_path)
            return {};
        try {
            if (isOpenFrom(m_model, path))
                return m_model;
        } catch (const css::uno::Exception&) {
            // Closed since: the documents open now are looked through instead.
        }
        m_model.clear();
        return {};
    }
    void remember(Reference<css::frame::XModel> model, std::string path) {
        if (model.get() != m_model.get()) {
            m_document.clear();
            m_storable.clear();
            m_sheets.clear();
        }
        m_model = std::move(model);
        m_path = std::move(path);
    }

    // The remembered workbook's sides that the export asks for, kept with it: asked of the office
    // once for it.
    bool isSpreadsheet() {
        if (!m_document.is())
            m_document.set(m_model, UNO_QUERY);
        return m_document.is();
    }
    bool isReadonly() {
        if (!m_storable.is())
            m_storable.set(m_model, UNO_QUERY);
        return m_storable.is() && m_storable->isReadonly();
    }
    Reference<css::container::XIndexAccess> sheets(const Reference<css::frame::XModel>& model) {
        if (model.get() != m_model.get())
            return sheetsOf(model);
        if (!m_sheets.is())
            m_sheets = sheetsOf(model);
        return m_sheets;
    }
    // The spreadsheet side of a view, kept for the view last asked about.
    Reference<css::sheet::XSpreadsheetView> spreadsheetView(const Reference<css::frame::XController>& controller) {
        if (controller.get() != m_controller.get()) {
            m_controller.clear();
            m_view.set(controller, UNO_QUERY);
            m_controller = controller;
        }
        return m_view;
    }

    // The frame a view is shown in, kept for the view last asked about: a view stays in the frame
    // it was made for.
    Reference<css::frame::XFrame> frameOf(const Reference<css::frame::XController>& controller) {
        if (controller.get() != m_frameController.get()) {
            m_frameController.clear();
            m_controllerFrame = controller->getFrame();
            m_frameController = controller;
        }
        return m_controllerFrame;
    }

    // A new export begins: no window has been shown by it yet.
    void beginExport() { m_shown.clear(); }

    // Shows a frame's window, in front of the others. The frame shown last keeps its window
    // known: the same frame again (the same object while it is held) costs no questions for it.
    // A frame this export has already shown, visible, in front and active, is not shown again.
    bool showFrame(const Reference<css::frame::XFrame>& frame, bool visible) {
        if (!frame.is())
            return false;
        if (visible && frame.get() == m_shown.get())
            return true;
        m_shown.clear();
        if (frame.get() != m_frame.get()) {
            m_frame.clear();
            m_window = frame->getContainerWindow();
            if (!m_window.is())
                return false;
            m_top.set(m_window, UNO_QUERY);
            m_frame = frame;
        }
        m_window->setVisible(visible);
        if (visible) {
            if (m_top.is())
                m_top->toFront();
            frame->activate();
            m_shown = frame;
        }
        return true;
    }

private:
    Reference<css::frame::XModel> m_model;
    std::string m_path;
    Reference<css::sheet::XSpreadsheetDocument> m_document;
    Reference<css::frame::XStorable> m_storable;
    Reference<css::container::XIndexAccess> m_sheets;
    Reference<css::frame::XController> m_controller;
    Reference<css::sheet::XSpreadsheetView> m_view;
    Reference<css::frame::XFrame> m_frame;
    Reference<css::awt::XWindow> m_window;
    Reference<css::awt::XTopWindow> m_top;
    Reference<css::frame::XController> m_frameController;
    Reference<css::frame::XFrame> m_controllerFrame;
    Reference<css::frame::XFrame> m_shown;
};


// Answers every question the office would ask while loading (a document in use, import
// options, macros, links) with its abort: nothing is approved, and the load ends instead of
// waiting on a user who never sees the question.
class RefuseEveryQuestion final : public cppu::WeakImplHelper1<css::task::XInteractionHandler> {
public:
    void SAL_CALL handle(const Reference<css::task::XInteractionRequest>& request) override {
        if (!request.is())
            return;
        const auto continuations = request->getContinuations();
        for (const auto& continuation : continuations) {
            if (Reference<css::task::XInteractionAbort> abort(continuation, UNO_QUERY); abort.is()) {
                abort->select();
                return;
            }
        }
    }
};

// A spreadsheet, loaded without a question to the user and without running its macros.
Reference<css::frame::XModel> loadQuietly(const Reference<css::frame::XDesktop2>& desktop, const std::string& path) {
    const css::beans::PropertyValue list[] = {
        property("InteractionHandler",
                 css::uno::Any(Reference<css::task::XInteractionHandler>(new RefuseEveryQuestion))),
        property("MacroExecutionMode", css::uno::Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        property("UpdateDocMode", css::uno::Any(css::document::UpdateDocMode::NO_UPDATE)),
        // Only the spreadsheet filters may take the file: text or a web page is not read as a
        // text document instead.
        property("DocumentService", css::uno::Any(OUString("com.sun.star.sheet.SpreadsheetDocument"))),
    };
    const css::uno::Sequence<css::beans::PropertyValue> arguments(list, static_cast<sal_Int32>(std::size(list)));
    Reference<css::lang::XComponent> component = desktop->loadComponentFromURL(fileUrl(path), "_default", 0, arguments);
    Reference<css::frame::XModel> model(component, UNO_QUERY);
    if (component.is() && !Reference<css::sheet::XSpreadsheetDocument>(component, UNO_QUERY).is()) {
        // Whatever else was loaded is not left open.
        if (Reference<css::util::XCloseable> closeable(component, UNO_QUERY); closeable.is())
            closeable->close(true);
        return {};
    }
    return model;
}

// What a workbook's calls share: the document and the sheet selected, owned together with the
// calls that may still be running on them after the caller has given up.
struct Book {
    Reference<css::frame::XModel> model;
    Reference<css::sheet::XSpreadsheet> sheet;
    // The view the workbook was last shown in.
    Reference<css::frame::XController> controller;
    std::shared_ptr<Known> known;
    // The selected sheet's index among the workbook's sheets (0 is the first).
    sal_Int16 sheetIndex = 0;

    // The selected sheet, or the first sheet before any selection.
    const Reference<css::sheet::XSpreadsheet>& currentSheet() {
        if (!sheet.is())
            sheet.set(sheetsOf(model)->getByIndex(0), UNO_QUERY_THROW);
        return sheet;
    }
    // The range on that sheet.
    Reference<css::table::XCellRange> cellRange(const std::string& range) {
        return currentSheet()->getCellRangeByName(fromUtf8(range));
    }
};

// The zero-based column and row of a plain cell name such as "A1" or "AB12"; false for
// anything else (a range, a sheet name, "$A$1"), which the office reads instead.
bool cellPosition(const std::string& name, sal_Int32& column, sal_Int32& row) {
    size_t i = 0;
    long c = 0;
    for (; i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && c <= 1000000; ++i)
        c = c * 26 + (name[i] - 'A' + 1);
    const size_t digits = i;
    long r = 0;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && r <= 100000000; ++i)
        r = r * 10 + (name[i] - '0');
    if (digits == 0 || i == digits || i != name.size() || c > 1000000 || r < 1 || r > 100000000)
        return false;
    column = static_cast<sal_Int32>(c - 1);
    row = static_cast<sal_Int32>(r - 1);
    return true;
}

std::pair<sal_Int32, sal_Int32> sizeOf(const Reference<css::table::XCellRange>& cells) {
    Reference<css::sheet::XCellRangeAddressable> addressable(cells, UNO_QUERY_THROW);
    auto a = addressable->getRangeAddress();
    return {a.EndRow - a.StartRow + 1, a.EndColumn - a.StartColumn + 1};
}

// Every row of the range gets the same values, in one call.
bool fill(const Reference<css::table::XCellRange>& cells, sal_Int32 rows, const css::uno::Sequence<css::uno::Any>& row) {
    css::uno::Sequence<css::uno::Sequence<css::uno::Any>> data(rows);
    std::fill(data.getArray(), data.getArray() + rows, row);
    Reference<css::sheet::XCellRangeData>(cells, UNO_QUERY_THROW)->setDataArray(data);
    return true;
}

class CalcWorkbook final : public Workbook {
public:
    CalcWorkbook(std::shared_ptr<TimedCalls> line, Reference<css::frame::XModel> model, std::shared_ptr<Known> known,
                 bool readOnly)
        : m_line(std::move(line)), m_book(std::make_shared<Book>(Book{std::move(model), {}, {}, std::move(known)})), m_readOnly(readOnly) {}

    bool setVisible(bool visible) override {
        return call([visible](Book& b) {
            b.controller = b.model->getCurrentController();
            return b.controller.is() && b.known->showFrame(b.known->frameOf(b.controller), visible);
        });
    }

    bool selectSheet(int number) override {
        return call([number](Book& b) {
            if (number < 1 || number > SAL_MAX_INT16)
                return false;
            // A number past the last sheet is refused by the office (an exception). The sheet
            // comes as a spreadsheet already: taking it out of its Any asks the office nothing.
            Reference<css::sheet::XSpreadsheet> sheet;
            if (!(b.known->sheets(b.model)->getByIndex(number - 1) >>= sheet) || !sheet.is())
                return false;
            b.sheet = sheet;
            b.sheetIndex = static_cast<sal_Int16>(number - 1);
            // The user sees the selected sheet, as after a Select; the view the workbook was just
            // shown in is the one.
            if (!b.controller.is())
                b.controller = b.model->getCurrentController();
            if (auto view = b.known->spreadsheetView(b.controller); view.is())
                view->setActiveSheet(sheet);
            return true;
        });
    }

    bool clearContents(const std::string& range) override {
        return call([range](Book& b) {
            // The contents only: values, texts, dates and formulas; formats and comments stay.
            constexpr sal_Int32 contents = css::sheet::CellFlags::VALUE | css::sheet::CellFlags::DATETIME |
                                           css::sheet::CellFlags::STRING | css::sheet::CellFlags::FORMULA;
            // Only the cells that hold such contents are cleared: clearing an empty cell changes
            // nothing, yet costs Calc as much as a full one (it fits the rows' heights again), and
            // the rows below the table are mostly empty.
            Reference<css::sheet::XCellRangesQuery> query(b.cellRange(range), UNO_QUERY_THROW);
            Reference<css::sheet::XSheetCellRanges> full = query->queryContentCells(static_cast<sal_Int16>(contents));
            if (!full.is() || !full->hasElements())
                return true;
            Reference<css::sheet::XSheetOperation>(full, UNO_QUERY_THROW)->clearContents(contents);
            return true;
        });
    }

    bool clearContentsDown(const std::string& range) override {
        // The range's corners are read here (a name of another form is refused): asking the office
        // for them would cost a call.
        const size_t colon = range.find(':');
        sal_Int32 left = 0, top = 0, right = 0, bottom = 0;
        if (!cellPosition(range.substr(0, colon), left, top) ||
            !cellPosition(colon == std::string::npos ? range : range.substr(colon + 1), right, bottom) || right < left)
            return false;
        return call([left, top, right](Book& b) {
            constexpr sal_Int32 contents = css::sheet::CellFlags::VALUE | css::sheet::CellFlags::DATETIME |
                                           css::sheet::CellFlags::STRING | css::sheet::CellFlags::FORMULA;
            // The columns from the top row to the bottom of the sheet, whatever its size: the
            // sheet's own area cut by a range that reaches past any sheet's end. Then, as in
            // clearContents, only the cells that hold contents.
            css::table::CellRangeAddress down;
            down.Sheet = b.sheetIndex;
            down.StartColumn = left;
            down.StartRow = top;
            down.EndColumn = right;
            down.EndRow = SAL_MAX_INT32;
            Reference<css::sheet::XCellRangesQuery> sheet(b.currentSheet(), UNO_QUERY_THROW);
            Reference<css::sheet::XCellRangesQuery> below(sheet->queryIntersection(down), UNO_QUERY_THROW);
            // An empty set of ranges clears nothing, without asking whether it is empty first.
            Reference<css::sheet::XSheetOperation>(below->queryContentCells(static_cast<sal_Int16>(contents)),
                                                   UNO_QUERY_THROW)
                ->clearContents(contents);
            return true;
        });
    }

    bool setValue(const std::string& range, const CellValue& value) override {
        return call([range, value](Book& b) {
            auto cells = b.cellRange(range);
            auto [rows, columns] = sizeOf(cells);
            css::uno::Sequence<css::uno::Any> row(columns);
            std::fill(row.getArray(), row.getArray() + columns, toAny(value));
            return fill(cells, rows, row);
        });
    }

    bool setValues(const std::string& range, const std::vector<CellValue>& values) override {
        return call([range, values](Book& b) {
            auto cells = b.cellRange(range);
            auto [rows, columns] = sizeOf(cells);
            // Cells beyond the values keep what they hold; values beyond the range are dropped.
            columns = std::min<sal_Int32>(columns, static_cast<sal_Int32>(values.size()));
            if (columns == 0)
                return true;
            cells = cells->getCellRangeByPosition(0, 0, columns - 1, rows - 1);
            return fill(cells, rows, rowOf(values, static_cast<size_t>(columns)));
        });
    }

    bool setBlock(const std::string& topLeft, const std::vector<std::vector<CellValue>>& rows) override {
        if (rows.empty() || rows.front().empty())
            return true;
        const size_t columns = rows.front().size();
        for (const auto& row : rows)
            if (row.size() != columns)
                return false;
        // The values are made ready before the call: the worker then only sends them.
        css::uno::Sequence<css::uno::Sequence<css::uno::Any>> data(static_cast<sal_Int32>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r)
            data.getArray()[r] = rowOf(rows[r], columns);
        const sal_Int32 height = static_cast<sal_Int32>(rows.size());
        const sal_Int32 width = static_cast<sal_Int32>(columns);
        return call([topLeft, data = std::move(data), height, width](Book& b) {
            // A cell name that is read here costs no question to the office; any other is asked.
            sal_Int32 column = 0, row = 0;
            if (!cellPosition(topLeft, column, row)) {
                Reference<css::sheet::XCellRangeAddressable> corner(b.cellRange(topLeft), UNO_QUERY_THROW);
                const auto at = corner->getRangeAddress();
                column = at.StartColumn;
                row = at.StartRow;
            }
            auto cells = b.currentSheet()->getCellRangeByPosition(column, row, column + width - 1, row + height - 1);
            Reference<css::sheet::XCellRangeData>(cells, UNO_QUERY_THROW)->setDataArray(data);
            return true;
        });
    }

    bool setBold(const std::string& range, bool bold) override {
        return call([range, bold](Book& b) {
            Reference<css::beans::XPropertySet> cells(b.cellRange(range), UNO_QUERY_THROW);
            cells->setPropertyValue("CharWeight",
                                    css::uno::Any(bold ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
            return true;
        });
    }

    bool readOnly() override { return m_readOnly; }
    bool lost() const override { return m_line->lost(); }

private:
    // The call on its own thread, holding the line and the book (never this object) while it
    // runs.
    template <typename Call>
    bool call(Call&& body) {
        return m_line->run<bool>([line = m_line, book = m_book, body = std::forward<Call>(body)]() mutable {
            return guarded(*line, [&] { return body(*book); });
        });
    }

    std::shared_ptr<TimedCalls> m_line;
    std::shared_ptr<Book> m_book;
    bool m_readOnly;
};

class CalcProgram final : public SpreadsheetProgram {
public:
    // `frame` is the office's current frame as the connection was checked a moment ago, if it was.
    CalcProgram(std::shared_ptr<TimedCalls> line, Reference<css::frame::XDesktop2> desktop,
                std::shared_ptr<Known> known, Reference<css::frame::XFrame> frame)
        : m_line(std::move(line)), m_desktop(std::move(desktop)), m_known(std::move(known)), m_frame(std::move(frame)) {}

    bool setVisible(bool visible) override {
        // The frame just asked for serves the first call; later calls ask again, as a workbook
        // opened since may have taken the front.
        return m_line->run<bool>([line = m_line, desktop = m_desktop, known = m_known,
                                  frame = std::exchange(m_frame, nullptr), visible]() mutable {
            return guarded(*line, [&] {
                if (!frame.is())
                    frame = desktop->getCurrentFrame();
                // Calc has no window of its own before a document is open: nothing to show then.
                return !frame.is() || known->showFrame(frame, visible);
            });
        });
    }

    std::unique_ptr<Workbook> open(const std::string& path) override {
        struct Opened {
            Reference<css::frame::XModel> model;
            bool readOnly = false;
        };
        m_frame.clear();
        Opened opened = m_line->run<Opened>([line = m_line, desktop = m_desktop, known = m_known, path] {
            Opened result;
            guarded(*line, [&] {
                // The workbook already open in Calc is used as it is, never opened a second time.
                auto model = known->openFrom(path);
                if (!model.is())
                    model = findDocument(desktop, path);
                if (!model.is())
                    model = loadQuietly(desktop, path);
                if (!model.is())
                    return false;
                known->remember(model, path);
                if (!known->isSpreadsheet()) {
                    known->remember(nullptr, std::string());
                    return false;
                }
                result.readOnly = known->isReadonly();
                result.model = model;
                return true;
            });
            return result;
        });
        if (!opened.model.is())
            return nullptr;
        return std::make_unique<CalcWorkbook>(m_line, opened.model, m_known, opened.readOnly);
    }

    bool lost() const override { return m_line->lost(); }
    bool timedOut() const override { return m_line->timedOut(); }

private:
    std::shared_ptr<TimedCalls> m_line;
    Reference<css::frame::XDesktop2> m_desktop;
    std::shared_ptr<Known> m_known;
    Reference<css::frame::XFrame> m_frame;
};

class CalcConnector final : public Connector {
public:
    explicit CalcConnector(CalcOptions options) : m_options(std::move(options)) {}

    std::unique_ptr<SpreadsheetProgram> attachOrStart(std::chrono::milliseconds timeout) override {
        m_timedOut = false;
        const auto limit = m_options.timeLimit.count() > 0 ? std::min(timeout, m_options.timeLimit) : timeout;
        // The line of the last export, and its worker, serve the next one while the office answers
        // on it.
        std::shared_ptr<TimedCalls> line;
        if (m_line && !m_line->lost()) {
            line = m_line;
            line->reuse(limit, m_pump);
        } else {
            // A call of the lost line may still be stuck on the worker (an office that stopped
            // answering): the new line's calls wait behind it, so the office never gets a new
            // connection while the abandoned call still runs or is being torn down. What the
            // stuck call knew it keeps to itself.
            line = m_line ? std::make_shared<TimedCalls>(limit, m_pump, *m_line) : std::make_shared<TimedCalls>(limit, m_pump);
            m_known = std::make_shared<Known>();
        }
        m_line = line;
        // The connection of the last export is kept while the office answers on it: a new one
        // costs more than the whole export of a few hundred records.
        if (m_desktop.is()) {
            enum class Answer { None, Yes, Gone };
            struct Reply {
                Answer answer = Answer::None;
                Reference<css::frame::XFrame> frame;
            };
            Reply reply = line->run<Reply>([desktop = m_desktop, known = m_known] {
                Reply r;
                known->beginExport();
                try {
                    r.frame = desktop->getCurrentFrame();
                    r.answer = Answer::Yes;
                } catch (const css::uno::Exception&) {
                    r.answer = Answer::Gone;
                }
                return r;
            });
            if (reply.answer == Answer::Yes)
                return std::make_unique<CalcProgram>(std::move(line), m_desktop, m_known, std::move(reply.frame));
            m_desktop.clear();
            // An office that took the connection but stopped answering: no new one is tried.
            if (reply.answer == Answer::None) {
                m_timedOut = true;
                return nullptr;
            }
        }
        m_known = std::make_shared<Known>();
        // A pipe of that name that is not ours is never connected to: an office of our own then
        // listens on a name of its own, kept for the later exports of this run.
        if (pipeState(pipeName(m_options)) == PipeState::Foreign)
            m_options.pipeName = uniquePipeName();
        struct Reached {
            Reference<css::frame::XDesktop2> desktop;
            bool found = false;  // an office answered, or one was started
        };
        Reached reached = line->run<Reached>([options = m_options, limit] {
            Reached r;
            // Started detached: Calc stays open, with the workbook, after the program ends.
            pid_t started = -1;
            auto office = uno::attachOrStart(options, limit, true, &started);
            r.found = office.is() || started >= 0;
            if (office.is())
                r.desktop = desktopOf(office);
            return r;
        });
        if (!reached.desktop.is()) {
            // An office that took the connection and never answered, or was started and did not
            // answer in time; else none could be had at all.
            m_timedOut = line->timedOut() || reached.found;
            return nullptr;
        }
        m_desktop = reached.desktop;
        return std::make_unique<CalcProgram>(std::move(line), reached.desktop, m_known, nullptr);
    }

    bool timedOut() const override { return m_timedOut; }

    void whileWaiting(std::function<void()> pump) override { m_pump = std::move(pump); }

private:
    CalcOptions m_options;
    std::function<void()> m_pump;
    std::shared_ptr<TimedCalls> m_line;
    Reference<css::frame::XDesktop2> m_desktop;
    std::shared_ptr<Known> m_known = std::make_shared<Known>();
    bool m_timedOut = false;
};

}  // namespace

std::unique_ptr<Connector> newCalcConnector(CalcOptions options) {
    return std::make_unique<CalcConnector>(std::move(options));
}

}  // namespace kalvano::spreadsheet

extern "C" __attribute__((visibility("default"))) kalvano::spreadsheet::Connector* kalvano_spreadsheet_connector() {
    return kalvano::spreadsheet::newCalcConnector({}).release();
}

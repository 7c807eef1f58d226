// The exports' spreadsheet interface on LibreOffice Calc, reached through UNO over a pipe.
#include "spreadsheet/calc_module.h"
#include "spreadsheet/uno_office.h"

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/XCellRange.hpp>

#include <algorithm>
#include <exception>
#include <utility>

namespace kalvano::spreadsheet {

namespace {

using namespace uno;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// Runs one call on the office; false when it refused (an exception) or has gone away.
template <typename Call>
bool guarded(Call&& call) {
    try {
        return call();
    } catch (const css::uno::Exception&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

css::uno::Any toAny(const CellValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return css::uno::Any(fromUtf8(*text));
    return css::uno::Any(std::get<double>(value));
}

// Shows a frame's window, in front of the others.
bool showFrame(const Reference<css::frame::XFrame>& frame, bool visible) {
    if (!frame.is())
        return false;
    auto window = frame->getContainerWindow();
    if (!window.is())
        return false;
    window->setVisible(visible);
    if (visible) {
        if (Reference<css::awt::XTopWindow> top(window, UNO_QUERY); top.is())
            top->toFront();
        frame->activate();
    }
    return true;
}

class CalcWorkbook final : public Workbook {
public:
    explicit CalcWorkbook(Reference<css::frame::XModel> model) : m_model(std::move(model)) {}

    bool setVisible(bool visible) override {
        return guarded([&] {
            auto controller = m_model->getCurrentController();
            return controller.is() && showFrame(controller->getFrame(), visible);
        });
    }

    bool selectSheet(int number) override {
        return guarded([&] {
            auto sheets = sheetsOf(m_model);
            if (number < 1 || number > sheets->getCount())
                return false;
            Reference<css::sheet::XSpreadsheet> sheet(sheets->getByIndex(number - 1), UNO_QUERY_THROW);
            m_sheet = sheet;
            // The user sees the selected sheet, as after a Select.
            if (Reference<css::sheet::XSpreadsheetView> view(m_model->getCurrentController(), UNO_QUERY); view.is())
                view->setActiveSheet(sheet);
            return true;
        });
    }

    bool clearContents(const std::string& range) override {
        return guarded([&] {
            Reference<css::sheet::XSheetOperation> cells(cellRange(range), UNO_QUERY_THROW);
            // The contents only: values, texts, dates and formulas; formats stay.
            cells->clearContents(css::sheet::CellFlags::VALUE | css::sheet::CellFlags::DATETIME |
                                 css::sheet::CellFlags::STRING | css::sheet::CellFlags::FORMULA);
            return true;
        });
    }

    bool setValue(const std::string& range, const CellValue& value) override {
        return guarded([&] {
            auto cells = cellRange(range);
            auto [rows, columns] = sizeOf(cells);
            css::uno::Sequence<css::uno::Any> row(columns);
            std::fill(row.getArray(), row.getArray() + columns, toAny(value));
            return fill(cells, rows, row);
        });
    }

    bool setValues(const std::string& range, const std::vector<CellValue>& values) override {
        return guarded([&] {
            auto cells = cellRange(range);
            auto [rows, columns] = sizeOf(cells);
            // Cells beyond the values keep what they hold; values beyond the range are dropped.
            columns = std::min<sal_Int32>(columns, static_cast<sal_Int32>(values.size()));
            if (columns == 0)
                return true;
            cells = cells->getCellRangeByPosition(0, 0, columns - 1, rows - 1);
            css::uno::Sequence<css::uno::Any> row(columns);
            for (sal_Int32 c = 0; c < columns; ++c)
                row.getArray()[c] = toAny(values[static_cast<size_t>(c)]);
            return fill(cells, rows, row);
        });
    }

    bool setBold(const std::string& range, bool bold) override {
        return guarded([&] {
            Reference<css::beans::XPropertySet> cells(cellRange(range), UNO_QUERY_THROW);
            cells->setPropertyValue("CharWeight",
                                    css::uno::Any(bold ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
            return true;
        });
    }

private:
    // The range on the selected sheet, or on the first sheet before any selection.
    Reference<css::table::XCellRange> cellRange(const std::string& range) {
        if (!m_sheet.is())
            m_sheet.set(sheetsOf(m_model)->getByIndex(0), UNO_QUERY_THROW);
        return m_sheet->getCellRangeByName(fromUtf8(range));
    }

    static std::pair<sal_Int32, sal_Int32> sizeOf(const Reference<css::table::XCellRange>& cells) {
        Reference<css::sheet::XCellRangeAddressable> addressable(cells, UNO_QUERY_THROW);
        auto a = addressable->getRangeAddress();
        return {a.EndRow - a.StartRow + 1, a.EndColumn - a.StartColumn + 1};
    }

    // Every row of the range gets the same values, in one call.
    static bool fill(const Reference<css::table::XCellRange>& cells, sal_Int32 rows,
                     const css::uno::Sequence<css::uno::Any>& row) {
        css::uno::Sequence<css::uno::Sequence<css::uno::Any>> data(rows);
        std::fill(data.getArray(), data.getArray() + rows, row);
        Reference<css::sheet::XCellRangeData>(cells, UNO_QUERY_THROW)->setDataArray(data);
        return true;
    }

    Reference<css::frame::XModel> m_model;
    Reference<css::sheet::XSpreadsheet> m_sheet;
};

class CalcApplication final : public Application {
public:
    explicit CalcApplication(Reference<css::frame::XDesktop2> desktop) : m_desktop(std::move(desktop)) {}

    bool setVisible(bool visible) override {
        return guarded([&] {
            // Calc has no window of its own before a document is open: nothing to show then.
            auto frame = m_desktop->getCurrentFrame();
            return !frame.is() || showFrame(frame, visible);
        });
    }

    std::unique_ptr<Workbook> open(const std::string& path) override {
        try {
            // The workbook already open in Calc is used as it is, never opened a second time.
            auto model = findDocument(m_desktop, path);
            if (!model.is()) {
                // No interaction handler: the office asks nothing (a lock held by someone else
                // opens the workbook read-only instead of waiting on a question).
                model.set(m_desktop->loadComponentFromURL(fileUrl(path), "_default", 0, {}), UNO_QUERY);
            }
            if (!Reference<css::sheet::XSpreadsheetDocument>(model, UNO_QUERY).is())
                return nullptr;
            return std::make_unique<CalcWorkbook>(model);
        } catch (const css::uno::Exception&) {
            return nullptr;
        }
    }

private:
    Reference<css::frame::XDesktop2> m_desktop;
};

class CalcConnector final : public Connector {
public:
    explicit CalcConnector(CalcOptions options) : m_options(std::move(options)) {}

    std::unique_ptr<Application> attachOrStart(std::chrono::milliseconds timeout) override {
        // Started detached: Calc stays open, with the workbook, after the program ends.
        auto office = uno::attachOrStart(m_options, timeout, true, nullptr);
        auto desktop = office.is() ? desktopOf(office) : nullptr;
        if (!desktop.is())
            return nullptr;
        return std::make_unique<CalcApplication>(desktop);
    }

private:
    CalcOptions m_options;
};

}  // namespace

std::unique_ptr<Connector> newCalcConnector(CalcOptions options) {
    return std::make_unique<CalcConnector>(std::move(options));
}

}  // namespace kalvano::spreadsheet

extern "C" __attribute__((visibility("default"))) kalvano::spreadsheet::Connector* kalvano_spreadsheet_connector() {
    return kalvano::spreadsheet::newCalcConnector({}).release();
}

extern "C" __attribute__((visibility("default"))) kalvano::spreadsheet::Connector*
kalvano_spreadsheet_connector_with(const kalvano::spreadsheet::CalcOptions& options) {
    return kalvano::spreadsheet::newCalcConnector(options).release();
}

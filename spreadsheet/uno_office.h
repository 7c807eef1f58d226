#pragma once
// The UNO side shared by the connector and the office handle: the local context, reaching an
// office over its pipe (starting it when none answers), texts and paths in UNO's terms, and the
// documents open in an office.

#include "spreadsheet/calc_module.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kalvano::spreadsheet::uno {

namespace css = com::sun::star;
using css::uno::Reference;
using rtl::OUString;

OUString fromUtf8(const std::string& text);
std::string toUtf8(const OUString& text);

// A cell's value as the office takes it, and a row of the first `count` values.
css::uno::Any toAny(const CellValue& value);
css::uno::Sequence<css::uno::Any> rowOf(const std::vector<CellValue>& values, size_t count);

// A named argument of a call on the office.
css::beans::PropertyValue property(const char* name, css::uno::Any value);

// The pipe name the options give, or the program's own.
std::string pipeName(const CalcOptions& options);

// A pipe's socket in the shared folder: not there, a socket of the user running us, or anything
// else (another user's socket, a link, a file), which is never connected to.
enum class PipeState { Missing, Ours, Foreign };
PipeState pipeState(const std::string& name);
// A pipe name that no one else uses.
std::string uniquePipeName();

// The office that answers on the options' pipe now; null when none does, or when the pipe is
// not ours.
Reference<css::uno::XComponentContext> connect(const CalcOptions& options);

// The office on the options' pipe; when none answers, one is started (the command hands the
// request to a running office of the same profile, or starts a new one) and asked again until
// `timeout` has passed. `started` gets the id of the process started (our child when `detach` is
// false; a detached one is nobody's child), or -1 when none was started. Null when no office
// answered in time.
Reference<css::uno::XComponentContext> attachOrStart(const CalcOptions& options, std::chrono::milliseconds timeout,
                                                     bool detach, pid_t* started);

Reference<css::frame::XDesktop2> desktopOf(const Reference<css::uno::XComponentContext>& office);

// Whether the document was opened from `path`.
bool isOpenFrom(const Reference<css::frame::XModel>& model, const std::string& path);

// The documents open in that office; throws when the office does not answer.
std::vector<Reference<css::frame::XModel>> documentsIn(const Reference<css::frame::XDesktop2>& desktop);

// The document open from `path` in that office, null when there is none.
Reference<css::frame::XModel> findDocument(const Reference<css::frame::XDesktop2>& desktop, const std::string& path);

// The sheets of a spreadsheet document, the first at index 0; throws when it is none.
Reference<css::container::XIndexAccess> sheetsOf(const Reference<css::frame::XModel>& model);

// The file URL of a path.
OUString fileUrl(const std::string& path);

}  // namespace kalvano::spreadsheet::uno

namespace kalvano::spreadsheet {
// The Calc connector with these options.
std::unique_ptr<Connector> newCalcConnector(CalcOptions options);
}  // namespace kalvano::spreadsheet

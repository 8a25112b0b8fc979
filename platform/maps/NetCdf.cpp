#include "platform/maps/NetCdf.h"

#include "platform/core/DebugLog.h"

#include <QLibrary>

#include <optional>

namespace {

template <typename Function> bool resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

std::optional<NetCdf> load() {
    // Named by the file the build linked against, so that the functions match the header.
    QLibrary library(QStringLiteral(KORVO_NETCDF_LIBRARY));
    NetCdf functions;
    // The library stays loaded for the rest of the process: QLibrary does not unload it when it goes.
    const bool loaded = library.load() && resolve(library, "nc_open", functions.open) &&
                        resolve(library, "nc_close", functions.close) &&
                        resolve(library, "nc_inq_varid", functions.inqVarid) &&
                        resolve(library, "nc_inq_vardimid", functions.inqVardimid) &&
                        resolve(library, "nc_inq_dimlen", functions.inqDimlen) &&
                        resolve(library, "nc_get_var_int", functions.getVarInt) &&
                        resolve(library, "nc_get_vara_int", functions.getVaraInt) &&
                        resolve(library, "nc_get_vara_short", functions.getVaraShort);
    if (!loaded) {
        DebugLog::write(QStringLiteral("netCDF cannot be loaded: %1").arg(library.errorString()));
        return std::nullopt;
    }
    return functions;
}

} // namespace

const NetCdf* NetCdf::library() {
    static const std::optional<NetCdf> functions = load();
    return functions ? &*functions : nullptr;
}

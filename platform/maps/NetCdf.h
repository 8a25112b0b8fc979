#pragma once

#include <netcdf.h>

// The netCDF functions the shoreline files are read with, from a library loaded on first use rather than
// with the program: netCDF brings HDF5, curl and their own dependencies, whose loading would cost every
// start about 15 ms although only the map reads shoreline files.
struct NetCdf {
    decltype(&nc_open) open = nullptr;
    decltype(&nc_close) close = nullptr;
    decltype(&nc_inq_varid) inqVarid = nullptr;
    decltype(&nc_inq_vardimid) inqVardimid = nullptr;
    decltype(&nc_inq_dimlen) inqDimlen = nullptr;
    decltype(&nc_get_var_int) getVarInt = nullptr;
    decltype(&nc_get_vara_int) getVaraInt = nullptr;
    decltype(&nc_get_vara_short) getVaraShort = nullptr;

    // The loaded functions, or null (said once in the log) when the library or one of them is missing.
    static const NetCdf* library();
};

// Where the operators' scripts find the push backend: in the build tree when they run from the source tree,
// in the operator's own state folder when they run from an installed copy, whose folders are read-only.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.join(__dirname, '..', '..');
const workFolder = fs.existsSync(path.join(root, 'CMakeLists.txt'))
    ? path.join(root, 'build')
    : path.join(process.env.XDG_STATE_HOME || path.join(os.homedir(), '.local', 'state'), 'korvo');

module.exports = {
    // The backend's folder (PUSH_BACKEND_DIR overrides it), and the folder the reports go to by default.
    backendFolder: process.env.PUSH_BACKEND_DIR || path.join(workFolder, 'push-backend'),
    workFolder,
};

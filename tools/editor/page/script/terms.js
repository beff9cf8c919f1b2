// ---------------------------------------------------------------- terms

// The format's names, tables, defaults and ranges as the server answers them
// (GET /api/terms), loaded before anything is drawn.
const terms = {};


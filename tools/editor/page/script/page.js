'use strict';
// The page of showtool edit: edits a show description through the editor's
// server. Every change sends the whole description (PUT /api/show); the
// server builds it and either accepts it or refuses it with a message and
// the JSON pointer of the field concerned. Only accepted descriptions become
// states of the undo history.

const token = new URLSearchParams(location.search).get('token') || '';


/*
 * Declares the handlers that EditServer registers under their paths. Each gets the shared state
 * and answers through the response or throws; Serialized holds the session's lock around the call
 * and turns the known exceptions into JSON refusals, so a handler must not take that lock itself.
 */
#pragma once

#include "tools/editor/server/api_support.h"

#include <httplib.h>

// The editor's API, one function per call (docs/editor.md), each an
// ApiHandler.
void GetTerms(EditorState& state, const httplib::Request& request, httplib::Response& response);
void GetShow(EditorState& state, const httplib::Request& request, httplib::Response& response);
// Answers with the description after the replacement, not the body as sent.
void PutShow(EditorState& state, const httplib::Request& request, httplib::Response& response);
void PostSave(EditorState& state, const httplib::Request& request, httplib::Response& response);
void GetPlaylist(EditorState& state, const httplib::Request& request, httplib::Response& response);
// An entry outside the playlist is a 404, a bad size a 400.
void GetFrame(EditorState& state, const httplib::Request& request, httplib::Response& response);
void GetSides(EditorState& state, const httplib::Request& request, httplib::Response& response);
void GetPicture(EditorState& state, const httplib::Request& request, httplib::Response& response);
void GetMesh(EditorState& state, const httplib::Request& request, httplib::Response& response);
void GetPhotos(EditorState& state, const httplib::Request& request, httplib::Response& response);
void GetThumbnail(EditorState& state, const httplib::Request& request, httplib::Response& response);
void GetSuggest(EditorState& state, const httplib::Request& request, httplib::Response& response);

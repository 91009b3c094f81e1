#pragma once

// Registers the program's own automation objects for outside data with the factory by program
// identifier: "ADODB.Connection" and "ADODB.Recordset" (AdoConnection, AdoRecordset) and
// "outlook.application" (the contacts of a vCard file). Called once at start; tests that want
// the real objects call it too, tests that want fakes register them over it with a scope.
void RegisterExternalObjects();

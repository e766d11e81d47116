// What the test pages share: the first failure, kept in their report, and the status line that shows the report.
'use strict';

// Returns the function that notes a failure; those that nobody catches are noted too.
function catchFailures(report) {
  const fail = (error) => {
    report.error = report.error || String(error && error.stack || error);
  };
  window.addEventListener('error', (event) => fail(event.error || event.message));
  window.addEventListener('unhandledrejection', (event) => fail(event.reason));
  return fail;
}

function showState(report) {
  document.getElementById('state').textContent = JSON.stringify(report, null, 1);
}

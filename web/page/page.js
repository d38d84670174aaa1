// Starts the game on the page: the command line comes from the page's parameters, ?script= names an input
// script to fetch and run, and the page offers the game its "Download" function. window.drivingschool holds
// what a test driver reads: the log, the exit code, the downloads and the time of the first menu frame.
"use strict";

const state = (window.drivingschool = { log: [], exitCode: null, downloads: [], menuFrameMs: null });
const statusLine = document.getElementById("status");
const canvas = document.getElementById("canvas");

// --name value for each parameter, --name alone for an empty one; the game's own parser judges them.
function commandLine(params) {
  const args = [];
  for (const [name, value] of params) {
    if (name === "script" || !/^[a-z][a-z-]*$/.test(name)) continue;
    args.push("--" + name);
    if (value !== "") args.push(value);
  }
  if (!params.has("width") && !params.has("height")) {
    args.push("--width", String(Math.max(1, canvas.clientWidth)), "--height", String(Math.max(1, canvas.clientHeight)));
  }
  return args;
}

function record(line) {
  state.log.push(line);
  console.log(line);
  if (state.menuFrameMs === null && line.includes('scene "Menu" started')) {
    // The scene starts inside a frame; the second animation frame after it has shown that frame.
    requestAnimationFrame(() => requestAnimationFrame(() => (state.menuFrameMs = performance.now())));
  }
}

// The game hands a screenshot here: PNG data in Base64 and the file name it has already made safe.
window.Download = function (base64, fileName) {
  const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const url = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  state.downloads.push({ fileName, size: bytes.length });
};

async function start() {
  const params = new URLSearchParams(location.search);
  const args = commandLine(params);
  let script = null;
  if (params.has("script")) {
    // Only from this site: a link from elsewhere must not play someone else's input into the player's game.
    const source = new URL(params.get("script"), location.href);
    if (source.origin !== location.origin) {
      statusLine.textContent = "Input scripts are taken from this site only, not from " + source.origin;
      state.exitCode = -1;
      return;
    }
    const response = await fetch(source, { cache: "no-store" });
    if (!response.ok) {
      statusLine.textContent = "The input script " + params.get("script") + " could not be fetched (" + response.status + ")";
      state.exitCode = -1;
      return;
    }
    script = await response.text();
    args.push("--script", "/input.script");
  }
  window.Module = {
    canvas,
    arguments: args,
    print: record,
    printErr: record,
    preRun: [
      () => {
        Module.ENV.DS_ASSETS_DIR = "/assets";
        if (script !== null) Module.FS.writeFile("/input.script", script);
      },
    ],
    onRuntimeInitialized: () => (statusLine.style.display = "none"),
    onExit: (code) => {
      state.exitCode = code;
      statusLine.style.display = "";
      statusLine.textContent = "The game has ended (" + code + ")";
    },
    onAbort: (what) => {
      state.exitCode = -1;
      record("aborted: " + what);
    },
    setStatus: (text) => text && (statusLine.textContent = text),
  };
  const game = document.createElement("script");
  game.src = "drivingschool.js";
  document.body.appendChild(game);
  canvas.focus();
}

start();

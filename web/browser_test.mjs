// The browser build's end-to-end test: serves build/web/site on 127.0.0.1, starts Debian's chromium headless on
// its software WebGL 2 and drives it over the DevTools protocol. It checks that the page loads and the menu
// draws, that a script passes driving test 1, that stored coins survive a reload, that "Download" gives a
// PNG and that edges are smoothed unless ?msaa=0; it prints the figures of the load and of the gameplay scene
// on the way, and leaves its screenshots in build/web/browser-test/.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, existsSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { inflateSync } from "node:zlib";

const site = process.argv[2];
const browser = process.env.DS_CHROMIUM || "chromium";
const work = mkdtempSync(join(tmpdir(), "ds-browser-"));
const shots = join(site, "..", "browser-test");
mkdirSync(shots, { recursive: true });
const scripts = {
  // Test 1 as the desktop's end-to-end run drives it (tests/e2e/run_case.sh, driving_test).
  "/test1.script": [
    "frames 2",
    'expect-field GamManager.levelNoText "Test 1"',
    // The front left wheel hangs beside the car at its suspension's length, as on the desktop.
    "expect-field Car/FL.Transform.position [0.9, 0.6, -93.7] within 0.05",
    "expect-active GamManager.cutsceneBrainCam true",
    "wait 6.5",
    "expect-active GamManager.cutsceneBrainCam false",
    "wait 2.5",
    "press PlayerScript.EngineStartButton",
    "press PlayerScript.WearSeatBelt",
    "press PlayerScript.HandBreakDownButoon",
    "key down Up",
    "wait 6.5",
    "expect-field TimerScript.TimerOn false",
    'expect-field TimerScript.TimerTxt "00:16"',
    "expect-active GamManager.completePanel false",
    "expect-store Coins 0",
    "wait 5",
    "expect-active GamManager.completePanel true",
    "expect-store Coins 500",
    'expect-field ComplectionPanel.coinsText "500"',
    "expect-field Car/FL.Transform.localPosition [-0.85, -0.2, 1.3] within 0.05",
    "quit",
  ],
  "/coins.script": ["frames 2", "expect-store Coins 500", "quit"],
  "/link.script": ["wait 0.5", "call Main_Menu.PrivacyPolicy", "frames 2", "quit"],
  "/download.script": ["frames 5", "call Screenshot.SaveScreen", "frames 5", "quit"],
};
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

let failures = 0;
let passes = 0;
function check(ok, what) {
  console.log((ok ? "ok    " : "FAIL  ") + what);
  ok ? ++passes : ++failures;
}

const server = createServer((request, response) => {
  const path = new URL(request.url, "http://127.0.0.1").pathname;
  if (scripts[path]) {
    response.writeHead(200, { "content-type": "text/plain" });
    response.end(scripts[path].join("\n") + "\n");
    return;
  }
  const file = normalize(join(site, path === "/" ? "index.html" : path));
  if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" });
  response.end(readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const chrome = spawn(browser, [
  "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
  "--remote-debugging-port=0", `--user-data-dir=${join(work, "profile")}`, "--window-size=960,540",
  "--autoplay-policy=no-user-gesture-required", "--no-first-run", "--disable-background-timer-throttling",
  "--disable-renderer-backgrounding", "about:blank",
], { stdio: ["ignore", "ignore", "pipe"] });
const endpoint = await new Promise((resolve, reject) => {
  let text = "";
  chrome.stderr.on("data", (chunk) => {
    text += chunk;
    const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
    if (found) resolve(found[1]);
  });
  chrome.on("exit", (code) => reject(new Error(`chromium exited (${code}) before it listened: ${text}`)));
});

// One DevTools connection to the page: commands by id, events to whoever waits for them.
const port = new URL(endpoint).port;
const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const socket = new WebSocket(targets.find((t) => t.type === "page").webSocketDebuggerUrl);
await new Promise((resolve) => (socket.onopen = resolve));
let nextId = 1;
const pending = new Map();
const listeners = [];
socket.onmessage = (message) => {
  const data = JSON.parse(message.data);
  if (data.id && pending.has(data.id)) {
    const { resolve, reject } = pending.get(data.id);
    pending.delete(data.id);
    data.error ? reject(new Error(data.error.message)) : resolve(data.result);
  } else if (data.method) {
    for (const listener of listeners) listener(data);
  }
};
function send(method, params = {}) {
  const id = nextId++;
  socket.send(JSON.stringify({ id, method, params }));
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}
async function evaluate(expression) {
  const result = await send("Runtime.evaluate", { expression, returnByValue: true });
  return result.result.value;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function waitFor(expression, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const value = await evaluate(expression);
    if (value !== null && value !== undefined && value !== false) return value;
    await sleep(100);
  }
  return null;
}
async function open(query) {
  await send("Page.navigate", { url: `${origin}/${query}` });
  await waitFor("document.readyState === 'complete' && !!window.drivingschool", 30);
}
async function run(query, seconds) {
  await open(query);
  const code = await waitFor("window.drivingschool.exitCode", seconds);
  const log = await evaluate("window.drivingschool.log.join('\\n')");
  return { code, log };
}

// Only what a screenshot needs: 8-bit RGB or RGBA, not interlaced.
function decodePng(bytes) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString("latin1", offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
    } else if (type === "IDAT") data.push(body);
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const at = y * (stride + 1) + 1 + x;
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + x] = (raw[at] + predictor) & 0xff;
    }
  }
  return { width, height, at: (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)] };
}

// The editor's floor's slanted left edge, left of the shapes: the rows where it crosses and the pixels there
// whose brightness lies between both neighbours', the blend of floor and background that smoothed edges give
// and aliased ones never do.
function floorEdge(shot) {
  const brightness = (x, y) => shot.at(x, y).reduce((sum, v) => sum + v) / 3;
  const width = Math.round(0.2 * shot.width);
  let rows = 0, blended = 0;
  for (let y = Math.round(0.45 * shot.height); y < Math.round(0.95 * shot.height); ++y) {
    let crossed = false;
    for (let x = 1; x < width - 1; ++x) {
      const left = brightness(x - 1, y), here = brightness(x, y), right = brightness(x + 1, y);
      if (Math.abs(left - right) <= 40) continue;
      crossed = true;
      if (Math.min(left, right) + 8 < here && here < Math.max(left, right) - 8) ++blended;
    }
    rows += crossed;
  }
  return { rows, blended, smoothed: rows >= 20 && blended >= rows / 2, aliased: rows >= 20 && blended === 0,
           toString: () => `${blended} blended pixels in the ${rows} rows of the floor's edge` };
}

async function screenshot(name) {
  const png = Buffer.from((await send("Page.captureScreenshot", { format: "png" })).data, "base64");
  writeFileSync(join(shots, name), png);
  return decodePng(png);
}

const started = Date.now();
try {
  await send("Page.enable");
  await send("Runtime.enable");
  await send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: join(work, "downloads"), eventsEnabled: true }).catch(
    () => send("Page.setDownloadBehavior", { behavior: "allow", downloadPath: join(work, "downloads") }));

  // The menu of a first start: the privacy panel over the menu.
  await open("?seed=1");
  const menuMs = await waitFor("window.drivingschool.menuFrameMs", 60);
  check(menuMs !== null, "the page loads and the menu scene starts" + (menuMs ? ` (first menu frame after ${Math.round(menuMs)} ms)` : ""));
  await sleep(1500);
  const shot = await screenshot("menu.png");
  // Where the privacy panel's buttons and the exit button stand at this window size, in the colours the
  // desktop build draws there.
  const expected = [
    ["the Accept button", 0.64, 0.68, [46, 173, 82]],
    ["the policy button", 0.36, 0.68, [41, 107, 217]],
    ["the privacy panel", 0.5, 0.42, [26, 33, 55]],
    ["the Exit button", 0.92, 0.93, [82, 16, 16]],
  ];
  for (const [what, x, y, colour] of expected) {
    const seen = shot.at(Math.round(x * shot.width), Math.round(y * shot.height));
    check(seen.every((v, i) => Math.abs(v - colour[i]) <= 24), `the menu draws ${what} (${seen} for ${colour})`);
  }

  // The canvas follows the page, and the game's screen follows the canvas.
  await send("Emulation.setDeviceMetricsOverride", { width: 640, height: 360, deviceScaleFactor: 1, mobile: false });
  const resized = await waitFor("(() => { const c = document.getElementById('canvas'); return c.width === 640 && c.height === 360; })()", 10);
  check(resized === true, "the canvas resizes with the page" + (resized ? "" : ` (${await evaluate("document.getElementById('canvas').width + 'x' + document.getElementById('canvas').height")})`));
  await send("Emulation.clearDeviceMetricsOverride");

  // A browser opens a tab only shortly after the player's click, as a player's click on the button gives.
  await open("?script=/link.script");
  for (const type of ["mousePressed", "mouseReleased"])
    await send("Input.dispatchMouseEvent", { type, x: 480, y: 2, button: "left", clickCount: 1 });
  const link = { code: await waitFor("window.drivingschool.exitCode", 60) };
  const tabs = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  check(link.code === 0 && tabs.some((t) => t.url.startsWith("https://example.com/privacy")),
        "the privacy policy opens in a new tab" + (link.code === 0 ? "" : ` (exit ${link.code})`));

  const test1 = await run("?scene=GamePlay&set=ModeNo%3D1&fixed-step=0.0166667&script=/test1.script", 240);
  check(test1.code === 0, "a script drives test 1 to its completion panel and its 500 coins" + (test1.code === 0 ? "" : ` (exit ${test1.code}):\n${test1.log.split("\n").slice(-15).join("\n")}`));

  const coins = await run("?scene=GamePlay&set=ModeNo%3D1&script=/coins.script", 60);
  check(coins.code === 0, "the stored coins survive a reload" + (coins.code === 0 ? "" : ` (exit ${coins.code}):\n${coins.log.split("\n").slice(-8).join("\n")}`));

  const download = await run("?scene=Editor&script=/download.script", 60);
  const offered = await evaluate("window.drivingschool.downloads");
  await sleep(1000);
  const folder = join(work, "downloads");
  const files = existsSync(folder) ? readdirSync(folder).filter((f) => f.endsWith(".png")) : [];
  const png = files.length ? readFileSync(join(folder, files[0])) : Buffer.alloc(0);
  check(download.code === 0 && files.length === 1 && png.subarray(1, 4).toString() === "PNG" && files[0] === offered[0]?.fileName,
        `"Download" gives a PNG download with the sanitised name (${files[0] || "none"}, ${png.length} bytes)`);

  if (png.length) {
    writeFileSync(join(shots, "download.png"), png);
    const edge = floorEdge(decodePng(png));
    check(edge.smoothed, `the downloaded picture has smoothed edges (${edge})`);
  }

  // The window shows smoothed edges by default, and none with ?msaa=0, which the page still honours.
  for (const [query, smoothed] of [["", true], ["&msaa=0", false]]) {
    await open(`?scene=Editor${query}`);
    const editor = await waitFor("window.drivingschool.log.some((line) => line.includes('scene \"Editor\" started'))", 60);
    await sleep(1000);
    const shown = floorEdge(await screenshot(`editor${query.replace("&msaa=", "-msaa")}.png`));
    const problems = (await evaluate("window.drivingschool.log")).filter((line) => line.includes("GL:"));
    check(editor && (smoothed ? shown.smoothed : shown.aliased) && problems.length === 0,
          `the editor's edges are ${smoothed ? "" : "not "}smoothed with ?scene=Editor${query} (${shown}${problems.length ? "; " + problems.join("; ") : ""})`);
  }

  const fps = await run("?scene=GamePlay&set=ModeNo%3D3&seconds=10", 60);
  const frames = /run ended after (\d+) frames/.exec(fps.log);
  check(frames !== null, "the open world runs" + (frames ? ` at ${(frames[1] / 10).toFixed(1)} frames per second` : `:\n${fps.log.split("\n").slice(-8).join("\n")}`));
} finally {
  socket.close();
  const exited = new Promise((resolve) => chrome.once("exit", resolve));
  chrome.kill();
  await exited;
  server.close();
  rmSync(work, { recursive: true, force: true, maxRetries: 5 });
}
console.log(`browser test: ${Math.round((Date.now() - started) / 1000)} s`);
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);

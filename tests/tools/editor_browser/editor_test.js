'use strict';
// Drives the page of `showtool edit` in headless Chromium against the real
// server: node editor_test.js SHOWTOOL. Screenshots go to $EDITOR_SHOTS
// (default: a temporary folder, named at the end).

const {describe, it, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const puppeteer = require('puppeteer-core');

const showtool = process.argv[2];
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const photos = path.join(__dirname, '..', 'photos');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'editor-browser-'));
const shots = process.env.EDITOR_SHOTS || path.join(work, 'shots');
const showFile = path.join(work, 'show.json');

let server;
let serverErrors = '';
let address;
let browser;
let page;

// Starts showtool edit on a copy of the fixture and reads its address from
// the first line of its standard output.
function startServer()
{
    fs.mkdirSync(path.join(work, 'photos'));
    for (const name of ['astronaut.jpg', 'hopper.jpg', 'graf1.jpg']) {
        fs.copyFileSync(path.join(photos, name), path.join(work, 'photos', name));
    }
    fs.copyFileSync(path.join(__dirname, 'show.json'), showFile);
    server = spawn(showtool, ['edit', showFile, '--no-browser'], {stdio: ['ignore', 'pipe', 'pipe']});
    server.stderr.on('data', (data) => {
        serverErrors += data;
    });
    return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`no address from showtool edit: ${serverErrors}`)), 30000);
        server.on('exit', (code) => reject(new Error(`showtool edit ended with ${code}: ${serverErrors}`)));
        readline.createInterface({input: server.stdout}).once('line', (line) => {
            clearTimeout(timer);
            const found = /^showtool edit: (http:\/\/127\.0\.0\.1:\d+\/\?token=\S+)$/.exec(line);
            if (found === null) {
                reject(new Error(`unexpected first line: ${line}`));
            } else {
                resolve(found[1]);
            }
        });
    });
}

// The description as the server holds it, asked outside the page.
async function serverShow()
{
    const url = new URL(address);
    const response = await fetch(new URL('/api/show', url), {
        headers: {'X-Showtool-Token': url.searchParams.get('token')},
    });
    assert.equal(response.status, 200);
    return response.json();
}

async function waitFor(what, condition, timeout = 20000)
{
    const end = Date.now() + timeout;
    for (;;) {
        const result = await condition();
        if (result) {
            return result;
        }
        if (Date.now() > end) {
            throw new Error(`timed out waiting for ${what}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

async function screenshot(name)
{
    await page.screenshot({path: path.join(shots, `editor-${name}.png`)});
}

// Where the fraction [x, y] of a side's picture is on the screen.
async function spot(side, [x, y])
{
    const box = await (await page.$(`#picture-${side} canvas`)).boundingBox();
    return [box.x + x * box.width, box.y + y * box.height];
}

// The number of descriptions the page has taken from the server.
function pageVersion()
{
    return page.$eval('body', (body) => Number(body.dataset.version));
}

// A digest of the preview's picture once it shows the page's newest state,
// which is later than state `after`.
async function settledPreview(after = -1)
{
    await page.waitForFunction((after) => {
        const preview = document.querySelector('#preview');
        const version = document.body.dataset.version;
        return Number(version) > after && preview.complete && preview.naturalWidth > 0 &&
            preview.dataset.version === version;
    }, {timeout: 20000}, after);
    return page.evaluate(async () => {
        const preview = document.querySelector('#preview');
        const canvas = new OffscreenCanvas(preview.naturalWidth, preview.naturalHeight);
        const context = canvas.getContext('2d');
        context.drawImage(preview, 0, 0);
        const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
        const digest = await crypto.subtle.digest('SHA-256', pixels);
        return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
    });
}

function near(actual, expected)
{
    assert.ok(
        Math.abs(actual[0] - expected[0]) < 0.02 && Math.abs(actual[1] - expected[1]) < 0.02,
        `${JSON.stringify(actual)} is not near ${JSON.stringify(expected)}`);
}

describe('the page of showtool edit', () => {
    before(async () => {
        assert.ok(showtool, 'usage: node editor_test.js SHOWTOOL');
        fs.mkdirSync(shots, {recursive: true});
        address = await startServer();
        browser = await puppeteer.launch({
            executablePath: chromium,
            headless: true,
            args: ['--no-sandbox', `--user-data-dir=${path.join(work, 'chromium')}`],
        });
        page = await browser.newPage();
        await page.setViewport({width: 1280, height: 800});
        page.on('pageerror', (error) => {
            serverErrors += `page error: ${error.message}\n`;
        });
    });

    after(async () => {
        if (browser) {
            await browser.close();
        }
        if (server && server.exitCode === null && server.signalCode === null) {
            server.kill('SIGTERM');
        } else if (server) {
            console.log(`showtool edit ended early (${server.exitCode ?? server.signalCode}): ${serverErrors}`);
        }
        // The screenshots stay; the rest of the temporary folder goes.
        if (process.env.EDITOR_SHOTS) {
            fs.rmSync(work, {recursive: true, force: true});
        } else {
            console.log(`screenshots in ${shots}`);
            for (const name of fs.readdirSync(work)) {
                if (name !== 'shots') {
                    fs.rmSync(path.join(work, name), {recursive: true, force: true});
                }
            }
        }
    });

    it('loads the description and lists its steps', async () => {
        await page.goto(address);
        await page.waitForSelector('body[data-ready]', {timeout: 20000});
        const steps = await page.$$eval('#steps .step', (items) => items.map((item) => item.textContent));
        assert.equal(steps.length, 3);
        assert.match(steps[0], /Morph 1 → 2/);
        assert.match(steps[2], /Pan and zoom/);
        await page.waitForFunction(
            () => !document.querySelector('#picture-a canvas').hidden &&
                !document.querySelector('#picture-b canvas').hidden);
        assert.equal(await page.$$eval('#picture-a .point', (marks) => marks.length), 3);
        await settledPreview();
        await screenshot('loaded');
    });

    let added;

    it('adds a pair from a click on A and then one on B', async () => {
        await page.mouse.click(...await spot('a', [0.3, 0.25]));
        await page.mouse.click(...await spot('b', [0.7, 0.3]));
        const show = await waitFor('the new pair', async () => {
            const now = await serverShow();
            return now.steps[0].points.length === 4 ? now : null;
        });
        added = show.steps[0].points[3];
        near(added.a, [0.3, 0.25]);
        near(added.b, [0.7, 0.3]);
        await page.waitForFunction(() => document.querySelectorAll('#picture-b .point').length === 4);
    });

    it('moves a point by dragging it, and the preview changes', async () => {
        const beforeMove = await settledPreview();
        const version = await pageVersion();
        const [fromX, fromY] = await spot('a', added.a);
        const [toX, toY] = await spot('a', [0.45, 0.6]);
        await page.mouse.move(fromX, fromY);
        await page.mouse.down();
        await page.mouse.move(toX, toY, {steps: 8});
        await page.mouse.up();
        const show = await waitFor('the moved point', async () => {
            const now = await serverShow();
            return Math.abs(now.steps[0].points[3].a[1] - added.a[1]) > 0.1 ? now : null;
        });
        near(show.steps[0].points[3].a, [0.45, 0.6]);
        assert.deepEqual(show.steps[0].points[3].b, added.b);
        const afterMove = await settledPreview(version);
        assert.notEqual(afterMove, beforeMove);
        await screenshot('moved');
    });

    it('draws the mesh over both pictures, the folded triangles in red', async () => {
        const mesh = await (await fetch(new URL('/api/mesh?step=0', address), {
                         headers: {'X-Showtool-Token': new URL(address).searchParams.get('token')},
                     })).json();
        assert.ok(mesh.folded.length > 0, 'the moved point crosses the others, so the mesh folds');
        await page.click('#show-mesh');
        await page.waitForSelector('#picture-b .mesh polygon.folded', {timeout: 20000});
        for (const side of ['a', 'b']) {
            const drawn = await page.$$eval(
                `#picture-${side} .mesh polygon`,
                (shapes) => shapes.map((shape) => shape.classList.contains('folded')));
            assert.equal(drawn.length, mesh.triangles.length);
            assert.equal(drawn.filter(Boolean).length, mesh.folded.length);
        }
        await screenshot('mesh');
        await page.click('#show-mesh');
    });

    it('puts the point back with Ctrl+Z and again with Ctrl+Y', async () => {
        await page.keyboard.down('Control');
        await page.keyboard.press('z');
        await page.keyboard.up('Control');
        await waitFor('the undone move', async () => {
            const now = await serverShow();
            return now.steps[0].points.length === 4 && now.steps[0].points[3].a[1] === added.a[1];
        });
        await page.keyboard.down('Control');
        await page.keyboard.press('y');
        await page.keyboard.up('Control');
        await waitFor('the redone move', async () => (await serverShow()).steps[0].points[3].a[1] !== added.a[1]);
        await page.click('#undo');
        await waitFor('the move undone again', async () => (await serverShow()).steps[0].points[3].a[1] === added.a[1]);
    });

    it('shows a refused duration beside its field and keeps the state', async () => {
        const field = '[data-path="/steps/0/duration"]';
        await page.$eval(`${field} input`, (input) => {
            input.value = '2.5';
            input.dispatchEvent(new Event('change'));
        });
        const message = await page.waitForSelector(`${field} .refusal`, {timeout: 20000});
        assert.match(await message.evaluate((note) => note.textContent), /duration 2\.5/);
        assert.equal((await serverShow()).steps[0].duration, 1);
        assert.equal(await page.$eval(`${field} input`, (input) => input.value), '1');
        await screenshot('refused');
    });

    it('draws picture A as Crop A cuts it', async () => {
        const ratio = () => page.$eval('#picture-a canvas', (canvas) => canvas.clientWidth / canvas.clientHeight);
        assert.ok(Math.abs(await ratio() - 1) < 0.02, 'the astronaut is square');
        await page.$eval('[data-group="Crop A"] summary', (summary) => summary.click());
        await page.$eval('[data-path="/steps/0/cropA/width"] input', (input) => {
            input.value = '0.5';
            input.dispatchEvent(new Event('change'));
        });
        await waitFor('the crop', async () => (await serverShow()).steps[0].cropA?.width === 0.5);
        assert.deepEqual((await serverShow()).steps[0].cropA, {left: 0, top: 0, width: 0.5, height: 1});
        await page.waitForFunction(() => {
            const canvas = document.querySelector('#picture-a canvas');
            return Math.abs(canvas.clientWidth / canvas.clientHeight - 0.5) < 0.02;
        });
        await screenshot('crop');
        await page.click('#undo');
        await waitFor('the whole picture', async () => (await serverShow()).steps[0].cropA === undefined);
        await page.waitForFunction(() => document.querySelector('#redo').disabled === false);
    });

    it('puts suggested pairs into the step, and Undo takes them back', async () => {
        await page.click('#suggest');
        const suggested = await waitFor('the suggested pairs', async () => {
            const now = await serverShow();
            return now.steps[0].points.length !== 4 ? now : null;
        }, 90000);
        assert.ok(suggested.steps[0].points.length > 4);
        await page.waitForFunction(
            (count) => document.querySelectorAll('#picture-a .point').length === count, {},
            suggested.steps[0].points.length);
        await screenshot('suggested');
        await page.click('#undo');
        await waitFor('the pairs before', async () => (await serverShow()).steps[0].points.length === 4);
        await page.waitForFunction(() => document.querySelectorAll('#picture-a .point').length === 4);
    });

    it('shows a warp\'s picture A on both sides and a pan and zoom without key points', async () => {
        await page.click('#steps li:nth-child(2) .step');
        await page.waitForFunction(() => document.querySelector('#frame-slider').min === '20');
        assert.match(await page.$eval('#picture-b figcaption', (caption) => caption.textContent), /b positions/);
        assert.equal(await page.$$eval('#picture-a .point', (marks) => marks.length), 1);
        assert.equal(await page.$$eval('#picture-b .point', (marks) => marks.length), 1);
        await settledPreview();
        await screenshot('warp');
        await page.click('#steps li:nth-child(3) .step');
        await page.waitForFunction(() => document.querySelector('#suggest').disabled);
        await page.$eval('[data-group="Caption A"] summary', (summary) => summary.click());
        await settledPreview();
        await screenshot('pan-zoom');
        await page.click('#steps li:nth-child(1) .step');
    });

    it('saves the description into its file', async () => {
        assert.match(await page.$eval('#save-state', (state) => state.textContent), /Unsaved/);
        await page.click('#save');
        await page.waitForFunction(() => document.querySelector('#save-state').textContent === 'Saved');
        const saved = JSON.parse(fs.readFileSync(showFile, 'utf8'));
        assert.equal(saved.steps[0].points.length, 4);
        assert.deepEqual(saved.steps[0].points[3].a, added.a);
        assert.equal(saved.steps[0].duration, 1);
        await screenshot('saved');
    });

    it('says at once when the file was changed on the disk, and overwrites it on purpose', async () => {
        const mine = fs.readFileSync(showFile, 'utf8');
        const theirs = JSON.parse(mine);
        theirs.steps[0].duration = 2;
        fs.writeFileSync(showFile, JSON.stringify(theirs));
        await page.click('#save');
        await page.waitForSelector('#message:not([hidden]) #overwrite');
        assert.match(await page.$eval('#message', (box) => box.textContent), /changed on the disk/);
        assert.equal(JSON.parse(fs.readFileSync(showFile, 'utf8')).steps[0].duration, 2);
        await screenshot('save-conflict');
        await page.click('#overwrite');
        await page.waitForFunction(() => document.querySelector('#message').hidden);
        assert.equal(JSON.parse(fs.readFileSync(showFile, 'utf8')).steps[0].duration, 1);
        assert.equal(fs.readFileSync(showFile + '.bak', 'utf8'), JSON.stringify(theirs));
    });

    it('has no errors on the page', () => {
        assert.doesNotMatch(serverErrors, /page error/);
    });
});

'use strict';
// Drives the page of `showtool edit` in headless Chromium against the real
// server: node editor_test.js SHOWTOOL TESSAVIN. Screenshots go to
// $EDITOR_SHOTS (default: a temporary folder, named at the end).

const {describe, it, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const puppeteer = require('puppeteer-core');

const showtool = process.argv[2];
const tessavin = process.argv[3];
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
const requested = [];

// Starts showtool edit on a copy of the fixture and reads its address from
// the first line of its standard output.
function startServer()
{
    fs.mkdirSync(path.join(work, 'photos'));
    for (const name of ['astronaut.jpg', 'hopper.jpg', 'graf1.jpg', 'aero1.jpg']) {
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
        assert.ok(showtool && tessavin, 'usage: node editor_test.js SHOWTOOL TESSAVIN');
        fs.mkdirSync(shots, {recursive: true});
        address = await startServer();
        browser = await puppeteer.launch({
            executablePath: chromium,
            headless: true,
            args: ['--no-sandbox', `--user-data-dir=${path.join(work, 'chromium')}`],
        });
        page = await browser.newPage();
        await page.setViewport({width: 1280, height: 800});
        page.on('request', (request) => {
            requested.push(new URL(request.url()).pathname);
        });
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

    it('puts the preview in the middle of the step again when its length changes', async () => {
        const middle = () => page.$eval('#frame-slider', (slider) =>
            Number(slider.value) === Math.floor((Number(slider.min) + Number(slider.max)) / 2));
        assert.ok(await middle());
        await page.$eval('#frame-slider', (slider) => {
            slider.value = slider.min;
            slider.dispatchEvent(new Event('input'));
        });
        const field = '[data-path="/steps/0/duration"] input';
        await page.$eval(field, (input) => {
            input.value = '2';
            input.dispatchEvent(new Event('change'));
        });
        await waitFor('the longer step', async () => (await serverShow()).steps[0].duration === 2);
        await page.waitForFunction(() => document.querySelector('#frame-slider').max === '39');
        assert.ok(await middle(), 'the preview shows the middle of the longer step');
        await page.click('#undo');
        await waitFor('the step as it was', async () => (await serverShow()).steps[0].duration === 1);
        await page.waitForFunction(() => document.querySelector('#frame-slider').max === '19');
        assert.ok(await middle());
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

    it('crops picture A by a rectangle dragged on its whole photo', async () => {
        await page.click('#crop-mode');
        await page.waitForSelector('#picture-a .crop-outline');
        // The outline starts as the part the step cuts: here the whole photo.
        await page.waitForFunction(() => {
            const outline = document.querySelector('#picture-a .crop-outline')?.getBBox();
            const canvas = document.querySelector('#picture-a canvas');
            return outline && Math.abs(outline.width - canvas.clientWidth) < 1 &&
                Math.abs(outline.height - canvas.clientHeight) < 1;
        });
        await page.mouse.move(...await spot('a', [0.25, 0.1]));
        await page.mouse.down();
        await page.mouse.move(...await spot('a', [0.75, 0.6]), {steps: 8});
        await page.mouse.up();
        const crop = await waitFor('the dragged crop', async () => (await serverShow()).steps[0].cropA);
        for (const [name, expected] of Object.entries({left: 0.25, top: 0.1, width: 0.5, height: 0.5})) {
            assert.ok(Math.abs(crop[name] - expected) < 0.01, `${name} ${crop[name]}`);
        }
        await page.waitForFunction(
            (width) => document.querySelector('[data-path="/steps/0/cropA/width"] input')?.value === String(width), {},
            crop.width);
        await page.waitForFunction(
            (width) => Math.abs(document.querySelector('#picture-a .crop-outline').getBBox().width - width) < 2, {},
            crop.width * await page.$eval('#picture-a canvas', (canvas) => canvas.clientWidth));
        await screenshot('crop-dragged');
        await page.click('#crop-mode');
        await page.waitForFunction(() => document.querySelector('#picture-a .crop-outline') === null);
        await page.click('#undo');
        await waitFor('the whole picture', async () => (await serverShow()).steps[0].cropA === undefined);
        await page.waitForFunction(() => editor.show.steps[0].cropA === undefined);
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

    it('keeps a pair placed by hand through a second Suggest', async () => {
        const version = await pageVersion();
        await page.click('#suggest');
        const first = await waitFor('the suggested pairs', async () => {
            const now = await serverShow();
            return now.steps[0].points.length !== 4 ? now : null;
        }, 90000);
        await page.waitForFunction((version) => Number(document.body.dataset.version) > version, {}, version);
        const count = first.steps[0].points.length;
        // A pair on the backgrounds, away from the faces.
        await page.mouse.click(...await spot('a', [0.06, 0.94]));
        await page.mouse.click(...await spot('b', [0.94, 0.06]));
        const placed = await waitFor('the hand-placed pair', async () => {
            const now = await serverShow();
            return now.steps[0].points.length === count + 1 ? now.steps[0].points[count] : null;
        });
        await page.waitForFunction(() => !document.querySelector('#suggest').disabled);
        await page.click('#suggest');
        await page.waitForFunction(() => /of yours kept/.test(document.querySelector('#points-hint').textContent),
                                   {timeout: 90000});
        await screenshot('suggested-again');
        await page.setViewport({width: 1920, height: 1080});
        await page.waitForFunction(() => document.querySelector('#picture-a canvas').clientHeight > 500);
        await screenshot('suggested-again-1920');
        await page.setViewport({width: 1280, height: 800});
        await page.waitForFunction(() => document.querySelector('#picture-a canvas').clientHeight < 400);
        const second = (await serverShow()).steps[0].points;
        assert.equal(second.length, count + 1, 'the suggestion replaces its own pairs and keeps the new one');
        assert.deepEqual(second.filter((pair) => JSON.stringify(pair) === JSON.stringify(placed)), [placed]);
        // The four pairs of the fixture are kept as well, after the suggested ones.
        assert.deepEqual(second.slice(-5).map((pair) => pair.a), [...first.steps[0].points.slice(-4), placed].map((pair) => pair.a));
        for (let undone = 0; undone < 3; ++undone) {
            await page.click('#undo');
        }
        await waitFor('the pairs before', async () => (await serverShow()).steps[0].points.length === 4);
    });

    it('zooms picture A four times with the wheel, drags a point there finely and moves the picture', async () => {
        await page.waitForFunction(() => document.querySelectorAll('#picture-a .point').length === 4);
        const mark = '#picture-a .point[data-pair="3"] circle';
        const centre = () => page.$eval(mark, (circle) => {
            const box = circle.getBoundingClientRect();
            return [box.x + box.width / 2, box.y + box.height / 2];
        });
        const before = (await serverShow()).steps[0].points[3].a;
        await page.mouse.move(...await spot('a', before));
        for (let notch = 0; notch < 4; ++notch) {
            await page.mouse.wheel({deltaY: -100});
        }
        await page.waitForFunction(() => document.querySelector('#picture-a').dataset.zoom === '4');
        await screenshot('zoomed');
        const width = await page.$eval('#picture-a canvas', (canvas) => canvas.clientWidth);
        const version = await pageVersion();
        const [x, y] = await centre();
        await page.mouse.move(x, y);
        await page.mouse.down();
        await page.mouse.move(x + 40, y, {steps: 8});
        await page.mouse.up();
        const moved = await waitFor('the moved point', async () => {
            const now = (await serverShow()).steps[0].points[3].a;
            return now[0] !== before[0] ? now : null;
        });
        // 40 pixels at 4 times are a quarter of what they are on the whole picture.
        assert.ok(Math.abs(moved[0] - before[0] - 40 / width / 4) < 0.002, `${moved[0]} from ${before[0]}`);
        assert.ok(Math.abs(moved[1] - before[1]) < 0.002);
        // A drag on the picture outside the points moves the picture, not a point.
        await page.waitForFunction((version) => Number(document.body.dataset.version) > version, {}, version);
        await page.waitForFunction((mark, x, y) => {
            const box = document.querySelector(mark)?.getBoundingClientRect();
            return box && Math.abs(box.x + box.width / 2 - x) < 1.5 && Math.abs(box.y + box.height / 2 - y) < 1.5;
        }, {timeout: 5000}, mark, x + 40, y);
        const [markX, markY] = await centre();
        const from = [markX - 30, markY + 50];
        await page.mouse.move(...from);
        await page.mouse.down();
        await page.mouse.move(from[0] - 60, from[1], {steps: 8});
        await page.mouse.up();
        // Pointer moves reach the page with its next frame.
        await page.waitForFunction((mark, x, y) => {
            const box = document.querySelector(mark)?.getBoundingClientRect();
            return box && Math.abs(box.x + box.width / 2 - x) < 1.5 && Math.abs(box.y + box.height / 2 - y) < 1.5;
        }, {timeout: 5000}, mark, markX - 60, markY);
        assert.deepEqual((await serverShow()).steps[0].points[3].a, moved);
        for (let notch = 0; notch < 4; ++notch) {
            await page.mouse.wheel({deltaY: 100});
        }
        await page.waitForFunction(() => document.querySelector('#picture-a').dataset.zoom === '1');
        await page.click('#undo');
        await waitFor('the point back', async () => (await serverShow()).steps[0].points[3].a[0] === before[0]);
        await page.waitForFunction((x) => editor.show.steps[0].points[3].a[0] === x, {}, before[0]);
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

    it('adds a photo of the folder to the image table, and a step from two photos with suggested points', async () => {
        const aero = '.folder-photo[data-file="photos/aero1.jpg"]';
        await page.waitForFunction((aero) => {
            const thumbnail = document.querySelector(`${aero} img`);
            return thumbnail !== null && thumbnail.complete && thumbnail.naturalWidth > 0;
        }, {timeout: 20000}, aero);
        const listed = await page.$$eval('.folder-photo', (buttons) => buttons.map((button) => button.dataset.file));
        assert.deepEqual(listed, ['photos/aero1.jpg', 'photos/astronaut.jpg', 'photos/graf1.jpg', 'photos/hopper.jpg']);
        const stepsBefore = (await serverShow()).steps.length;

        await page.click(aero);
        const added = await waitFor('the photo in the image table', async () => {
            const now = await serverShow();
            return now.images.length === 4 ? now : null;
        });
        assert.deepEqual(added.images[3], {file: 'photos/aero1.jpg'});
        await page.waitForSelector(`${aero}[data-in-table]`);

        // A photo that a step shows stays, and the page says why.
        await page.click('.remove-photo[data-slot="1"]');
        await page.waitForFunction(
            () => /Photo 1 \(photos\/astronaut.jpg\) is not removed: step 0 uses it/.test(
                document.querySelector('#message-text').textContent));
        assert.equal((await serverShow()).images.length, 4);

        await page.click('#slot-1');
        await page.click('#slot-2');
        await page.click('#step-from-photos');
        const made = await waitFor('the new step with its suggested points', async () => {
            const now = await serverShow();
            const step = now.steps[stepsBefore];
            return step !== undefined && step.points.length > 0 ? now : null;
        }, 40000);
        const step = made.steps[stepsBefore];
        assert.equal(step.kind, 'morph');
        assert.equal(step.imageA, 1);
        assert.equal(step.imageB, 2);
        assert.ok(step.points.length >= 40, `${step.points.length} pairs: the faces' landmarks`);
        await page.waitForFunction(
            (count) => document.querySelectorAll('#picture-b .point').length === count, {timeout: 20000},
            step.points.length);
        await screenshot('photos');

        // A photo no step shows is removed.
        await page.click('.remove-photo[data-slot="4"]');
        await waitFor('the photo removed', async () => (await serverShow()).images.length === 3);
        await page.waitForFunction(() => document.querySelectorAll('#image-table li').length === 3);
        await settledPreview();
        await page.click('#steps li:nth-child(1) .step');
    });

    it('shows a failed save\'s message at once, and the pictures stay where they were', async () => {
        // The backup of the description cannot be written where a folder is.
        const blocker = `${showFile}.bak`;
        fs.mkdirSync(path.join(blocker, 'kept'), {recursive: true});
        await page.waitForFunction(() => {
            const canvas = document.querySelector('#picture-a canvas');
            return Math.abs(canvas.clientWidth / canvas.clientHeight - 1) < 0.02;
        });
        const pictureBefore = await (await page.$('#picture-a canvas')).boundingBox();
        await page.click('#save');
        await page.waitForFunction(() => !document.querySelector('#message').hidden, {timeout: 5000});
        assert.match(await page.$eval('#message-text', (text) => text.textContent), /show\.json\.bak/);
        assert.match(await page.$eval('#save-state', (state) => state.textContent), /Unsaved/);
        assert.deepEqual(await (await page.$('#picture-a canvas')).boundingBox(), pictureBefore);
        await screenshot('save-failed');
        fs.rmSync(blocker, {recursive: true});
        await page.click('#message-close');
        assert.ok(await page.$eval('#message', (box) => box.hidden));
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

    it('gives the show the player\'s panel, and the player plays it', async () => {
        await page.$eval('[data-group="Panel"] summary', (summary) => summary.click());
        await page.select('[data-path="/panel"] select', 'present');
        await waitFor('the panel', async () => (await serverShow()).panel !== undefined);
        const top = '[data-path="/panel/panelTopColour"] input';
        await page.waitForSelector(top);
        await page.$eval(top, (input) => {
            input.value = '#335577';
            input.dispatchEvent(new Event('change'));
        });
        await waitFor('the colour', async () => (await serverShow()).panel.panelTopColour === '#335577');
        await page.$eval('[data-group="Panel"]', (group) => group.scrollIntoView());
        await screenshot('panel');
        await page.click('#save');
        await page.waitForFunction(() => document.querySelector('#save-state').textContent === 'Saved');
        assert.deepEqual(JSON.parse(fs.readFileSync(showFile, 'utf8')).panel, {panelTopColour: '#335577'});

        const payload = path.join(work, 'show.bin');
        const program = path.join(work, 'show-player');
        execFileSync(showtool, ['build', showFile, '-o', payload], {stdio: 'pipe'});
        execFileSync(showtool, ['bundle', payload, '--program', tessavin, '-o', program], {stdio: 'pipe'});
        // Played for three seconds on a server of its own, its window
        // grabbed, then ended as logging out ends it.
        const shot = path.join(shots, 'player-panel.png');
        const played = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 800x600x24', 'sh', '-c',
            `"$1" --play & pid=$!; sleep 3; kill -0 $pid && echo running;
             ffmpeg -loglevel error -y -f x11grab -video_size 800x600 -i "$DISPLAY" -frames:v 1 "$2";
             kill -TERM $pid; wait $pid; echo "ended $?"`, 'sh', program, shot], {encoding: 'utf8'});
        assert.equal(played, 'running\nended 0\n');
    });

    it('says at once when the file was changed on the disk, and overwrites it on purpose', async () => {
        const mine = fs.readFileSync(showFile, 'utf8');
        const theirs = JSON.parse(mine);
        const myDuration = theirs.steps[0].duration;
        theirs.steps[0].duration = myDuration + 1;
        fs.writeFileSync(showFile, JSON.stringify(theirs));
        await page.click('#save');
        await page.waitForSelector('#message:not([hidden]) #overwrite');
        assert.match(await page.$eval('#message', (box) => box.textContent), /changed on the disk/);
        // The button stays in sight beside a message too long for the bar.
        const button = await (await page.$('#overwrite')).boundingBox();
        const bar = await (await page.$('#message')).boundingBox();
        assert.ok(button.width > 0 && button.x >= bar.x && button.x + button.width <= bar.x + bar.width,
            `the button at ${button.x}..${button.x + button.width}, the message at ${bar.x}..${bar.x + bar.width}`);
        assert.equal(JSON.parse(fs.readFileSync(showFile, 'utf8')).steps[0].duration, myDuration + 1);
        await screenshot('save-conflict');
        await page.click('#overwrite');
        // The message goes as the save starts; the file is written when it ends.
        await page.waitForFunction(() => document.querySelector('#message').hidden);
        await waitFor('the file overwritten',
            async () => JSON.parse(fs.readFileSync(showFile, 'utf8')).steps[0].duration === myDuration);
        assert.equal(fs.readFileSync(showFile + '.bak', 'utf8'), JSON.stringify(theirs));
    });

    it('has no errors on the page, and asks for no favicon', () => {
        assert.doesNotMatch(serverErrors, /page error/);
        assert.ok(!requested.includes('/favicon.ico'));
        assert.ok(requested.includes('/api/show'));
    });
});

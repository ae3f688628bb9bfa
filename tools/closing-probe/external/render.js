'use strict';
// Renders the closing probe's cases with a renderer from npm and writes each picture to
// standard output as a binary grey PNM image (P5), white ink on black, in the order given:
//   node --expose-gc render.js MODULES skia|thorvg        outlines on standard input (below)
//   node --expose-gc render.js MODULES resvg FILE.svg...  each SVG file
//   node --expose-gc render.js MODULES pdfium FILE.pdf    each page of the PDF file
//   node render.js MODULES versions                       each renderer's name and version
// MODULES is the folder where `npm ci` installed the renderers (into its node_modules), which
// need not be the script's: an installation ships the script, and its user the packages.
// Outlines come as lines of words; numbers are the bits of single-precision floats in hex, so
// that the renderer gets the probe's coordinates exactly:
//   page WIDTH HEIGHT LINEWIDTH JOIN MITERLIMIT CAP   starts a picture of WIDTH x HEIGHT pixels
//   m X Y / l X Y / z                                 move, line, close, in y-up coordinates
// The y flip is the canvas's matrix, as the probe's exported files do it.
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');

const [modules, renderer, ...files] = process.argv.slice(2);
const fromModules = createRequire(path.join(path.resolve(modules), 'package.json'));

const bits = new DataView(new ArrayBuffer(4));
function floatOf(hex) {
  bits.setUint32(0, parseInt(hex, 16));
  return bits.getFloat32(0);
}

function readPages(text) {
  const pages = [];
  for (const line of text.split('\n')) {
    const word = line.split(' ');
    if (word[0] === 'page') {
      pages.push({
        width: Number(word[1]), height: Number(word[2]), lineWidth: floatOf(word[3]),
        join: word[4], miterLimit: floatOf(word[5]), cap: word[6], commands: [],
      });
    } else if (word[0] === 'm' || word[0] === 'l') {
      pages[pages.length - 1].commands.push([word[0], floatOf(word[1]), floatOf(word[2])]);
    } else if (word[0] === 'z') {
      pages[pages.length - 1].commands.push(['z']);
    }
  }
  return pages;
}

// The canvases' and resvg's pictures live in native memory that V8 does not weigh: it lets
// them go only once it has collected the objects holding them, and then only from the event
// loop, which a batch drawn in one go never reaches; a long batch grew to gigabytes. Every few
// million pixels drawn, a collection and a turn of the loop keep it to a few pictures' worth
// (node runs with --expose-gc).
const pixelsBetweenCollections = 16e6;
let pixelsSinceCollection = 0;

async function letGoOfPictures(width, height) {
  pixelsSinceCollection += width * height;
  if (pixelsSinceCollection < pixelsBetweenCollections) return;
  pixelsSinceCollection = 0;
  global.gc();
  await new Promise((resolve) => setImmediate(resolve));
}

// One channel of RGBA pixels: the ink is white, so red says it all.
async function writeGrey(width, height, rgba, stride = 4) {
  const grey = Buffer.alloc(width * height);
  for (let i = 0; i < grey.length; ++i) grey[i] = rgba[i * stride];
  fs.writeSync(1, Buffer.from(`P5\n${width} ${height}\n255\n`));
  fs.writeSync(1, grey);
  await letGoOfPictures(width, height);
}

async function skia(pages) {
  const { createCanvas } = fromModules('@napi-rs/canvas');
  for (const page of pages) {
    const canvas = createCanvas(page.width, page.height);
    const context = canvas.getContext('2d');
    context.fillStyle = '#000';
    context.fillRect(0, 0, page.width, page.height);
    context.setTransform(1, 0, 0, -1, 0, page.height);
    context.strokeStyle = '#fff';
    context.lineWidth = page.lineWidth;
    context.lineJoin = page.join;
    context.miterLimit = page.miterLimit;
    context.lineCap = page.cap;
    context.beginPath();
    for (const [op, x, y] of page.commands) {
      if (op === 'm') context.moveTo(x, y);
      else if (op === 'l') context.lineTo(x, y);
      else context.closePath();
    }
    context.stroke();
    const picture = context.getImageData(0, 0, page.width, page.height);
    await writeGrey(page.width, page.height, picture.data);
  }
}

// ThorVG's web build expects a page with an HTML canvas to copy its software picture into;
// a stand-in keeps what it is given.
function thorvgPage() {
  const dist = path.dirname(fromModules.resolve('@thorvg/webcanvas'));
  const copied = {};
  const element = {
    style: {}, width: 0, height: 0,
    getContext: () => ({ putImageData(image) { copied.image = image; }, clearRect() {} }),
  };
  globalThis.window = { devicePixelRatio: 1, addEventListener() {} };
  globalThis.ImageData = class { constructor(data, width, height) { Object.assign(this, { data, width, height }); } };
  globalThis.document = {
    querySelector: () => element, baseURI: require('url').pathToFileURL(dist + '/').href,
  };
  return { dist, copied };
}

async function thorvg(pages) {
  const { dist, copied } = thorvgPage();
  const TVG = await fromModules('@thorvg/webcanvas').default.init({
    renderer: 'sw', locateFile: (file) => path.join(dist, file),
  });
  const joins = { miter: TVG.StrokeJoin.Miter, round: TVG.StrokeJoin.Round, bevel: TVG.StrokeJoin.Bevel };
  const caps = { butt: TVG.StrokeCap.Butt, round: TVG.StrokeCap.Round, square: TVG.StrokeCap.Square };
  for (const page of pages) {
    const canvas = new TVG.Canvas('#probe', { width: page.width, height: page.height, enableDevicePixelRatio: false });
    const ground = new TVG.Shape();
    ground.appendRect(0, 0, page.width, page.height);
    ground.fill(0, 0, 0, 255);
    canvas.add(ground);
    const shape = new TVG.Shape();
    for (const [op, x, y] of page.commands) {
      if (op === 'm') shape.moveTo(x, y);
      else if (op === 'l') shape.lineTo(x, y);
      else shape.close();
    }
    shape.transform({ e11: 1, e12: 0, e13: 0, e21: 0, e22: -1, e23: page.height, e31: 0, e32: 0, e33: 1 });
    shape.stroke({
      width: page.lineWidth, color: [255, 255, 255, 255], join: joins[page.join],
      miterLimit: page.miterLimit, cap: caps[page.cap],
    });
    canvas.add(shape);
    canvas.render();
    await writeGrey(copied.image.width, copied.image.height, copied.image.data);
    canvas.destroy();
  }
}

async function resvg(files) {
  const { Resvg } = fromModules('@resvg/resvg-js');
  for (const file of files) {
    // The pages hold no text: loading the system's fonts for each file took most of the time.
    const options = { fitTo: { mode: 'original' }, font: { loadSystemFonts: false } };
    const picture = new Resvg(fs.readFileSync(file), options).render();
    await writeGrey(picture.width, picture.height, picture.pixels);
  }
}

async function pdfium(file) {
  const { PDFiumLibrary } = fromModules('@hyzyla/pdfium');
  const library = await PDFiumLibrary.init();
  const document = await library.loadDocument(fs.readFileSync(file));
  // BGRA, as Chromium's viewer draws: the grey bitmap takes another of PDFium's paths.
  for (const page of document.pages()) {
    const picture = await page.render({ scale: 1, render: 'bitmap', colorSpace: 'BGRA' });
    await writeGrey(picture.width, picture.height, picture.data);
  }
  document.destroy();
  library.destroy();
}

function versions() {
  const versionOf = (name) =>
    JSON.parse(fs.readFileSync(path.join(modules, 'node_modules', name, 'package.json'))).version;
  const lines = [
    `skia @napi-rs/canvas ${versionOf('@napi-rs/canvas')}`,
    `pdfium @hyzyla/pdfium ${versionOf('@hyzyla/pdfium')}`,
    `resvg @resvg/resvg-js ${versionOf('@resvg/resvg-js')}`,
    `thorvg @thorvg/webcanvas ${versionOf('@thorvg/webcanvas')}`,
  ];
  process.stdout.write(lines.map((line) => `${line}, Node ${process.versions.node}\n`).join(''));
}

async function main() {
  if (renderer === 'skia') await skia(readPages(fs.readFileSync(0, 'latin1')));
  else if (renderer === 'thorvg') await thorvg(readPages(fs.readFileSync(0, 'latin1')));
  else if (renderer === 'resvg') await resvg(files);
  else if (renderer === 'pdfium') await pdfium(files[0]);
  else if (renderer === 'versions') versions();
  else throw new Error(`no renderer ${renderer}`);
}

main().catch((error) => {
  process.stderr.write(`render.js: ${error.message}\n`);
  process.exit(1);
});

// GLUT for a web page, in place of Emscripten's own: one canvas as the window,
// positions in CSS pixels, keys with every modifier, a pop-up menu drawn over
// the canvas, idle and display once per animation frame, and exit() ending the
// program quietly. Linked with --js-library; glutSolidTorus is in C++ beside it.
var LibraryWebGlut = {
  $WebGlut: {
    canvas: null,
    initWidth: 300,
    initHeight: 300,
    displayMode: 0,
    display: 0, reshape: 0, keyboard: 0, keyboardUp: 0, special: 0, specialUp: 0,
    mouse: 0, motion: 0, passiveMotion: 0, idle: 0,
    modifiers: 0,
    buttons: 0,
    redisplay: false,
    // Set by glutPostRedisplay: whether the program redrew for the wheel.
    postedInCall: false,
    frameRequest: 0,
    ended: false,
    listeners: [],
    // Drawing-buffer size last handed to reshape; CSS size for glutGet.
    bufferWidth: 0, bufferHeight: 0, cssWidth: 0, cssHeight: 0,
    reshapeDue: true,
    menus: [null], // index = GLUT menu id
    currentMenu: 0,
    attached: [0, 0, 0], // menu id per button
    shownMenu: null,
    chosenByTouch: false,
    // Touch contacts on the canvas: pointer id -> where it went down; the long
    // press's timer and contact.
    touches: {},
    touchCount: 0,
    pressTimer: 0,
    pressId: null,
    // The window's size as set by the program or its grip, which the page may
    // have narrowed to fit a small screen (fitToPage).
    wanted: null,
    fitted: null,

    // GLUT_ACTIVE_SHIFT 1, CTRL 2, ALT 4.
    modifiersOf: function(event) {
      return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    },

    // Every call into the program goes through here: exit() throws ExitStatus,
    // which ends the program instead of reaching the page.
    call: function(fn) {
      if (WebGlut.ended) return;
      try {
        fn();
      } catch (e) {
        if (e instanceof ExitStatus) {
          WebGlut.end(e.status);
        } else if (e !== 'unwind') {
          throw e;
        }
      }
    },

    end: function(status) {
      WebGlut.ended = true;
      if (WebGlut.frameRequest) cancelAnimationFrame(WebGlut.frameRequest);
      WebGlut.frameRequest = 0;
      WebGlut.hideMenu();
      WebGlut.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
      WebGlut.listeners = [];
      if (WebGlut.resizeObserver) WebGlut.resizeObserver.disconnect();
      // The window is gone: its picture stays, marked ended, and takes no keys.
      var c = WebGlut.canvas;
      if (c) {
        WebGlut.box().classList.add('glut-ended');
        c.removeAttribute('tabindex');
        c.blur();
      }
      if (Module['onProgramEnd']) Module['onProgramEnd'](status);
    },

    // The window's title is the page's, and its heading's where it has one.
    setTitle: function(text) {
      document.title = text;
      var heading = document.getElementById('glut-title');
      if (heading) heading.textContent = text;
    },

    // What gets the window's size: a frame of class glut-window around the
    // canvas (which then fills it, as the page's shell does), else the canvas.
    box: function() {
      var parent = WebGlut.canvas.parentElement;
      return parent && parent.classList.contains('glut-window') ? parent : WebGlut.canvas;
    },

    listen: function(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      WebGlut.listeners.push([target, type, handler, options]);
    },

    // Whole CSS pixels from the canvas's top-left corner, y downward.
    position: function(event) {
      var rect = WebGlut.canvas.getBoundingClientRect();
      return [Math.floor(event.clientX - rect.left), Math.floor(event.clientY - rect.top)];
    },

    // CSS pixels with their fraction, for touch contacts.
    exactPosition: function(event) {
      var rect = WebGlut.canvas.getBoundingClientRect();
      return [event.clientX - rect.left, event.clientY - rect.top];
    },

    requestFrame: function() {
      if (!WebGlut.frameRequest && !WebGlut.ended && WebGlut.started) {
        WebGlut.frameRequest = requestAnimationFrame(WebGlut.frame);
      }
    },

    // One animation frame: a pending reshape, one idle step, then the display.
    frame: function() {
      WebGlut.frameRequest = 0;
      if (WebGlut.reshapeDue) WebGlut.sendReshape();
      if (WebGlut.idle) {
        var idle = WebGlut.idle;
        WebGlut.call(function() { {{{ makeDynCall('v', 'idle') }}}(); });
        // Counts read by the page's tests and benchmark.
        Module['glutIdleCalls'] = (Module['glutIdleCalls'] || 0) + 1;
      }
      if (WebGlut.redisplay && WebGlut.display && !WebGlut.ended) {
        WebGlut.redisplay = false;
        var display = WebGlut.display;
        WebGlut.call(function() { {{{ makeDynCall('v', 'display') }}}(); });
        Module['glutFrames'] = (Module['glutFrames'] || 0) + 1;
        if (Module['glutFrames'] == 1 && typeof performance != 'undefined' && performance.mark) {
          performance.mark('glut-first-frame');
        }
      }
      if (WebGlut.idle || WebGlut.redisplay) WebGlut.requestFrame();
    },

    // The drawing buffer follows the canvas's CSS size times the device pixel
    // ratio; reshape gets the buffer's size (for glViewport), glutGet the CSS
    // size (the unit of every pointer position).
    measure: function(entry) {
      var c = WebGlut.canvas;
      var dpr = window.devicePixelRatio || 1;
      var cssW, cssH, bufW, bufH;
      if (entry && entry.contentBoxSize && entry.contentBoxSize[0]) {
        cssW = entry.contentBoxSize[0].inlineSize;
        cssH = entry.contentBoxSize[0].blockSize;
      } else {
        var rect = c.getBoundingClientRect();
        cssW = rect.width;
        cssH = rect.height;
      }
      // Not the device-pixel-content-box: Chromium leaves an emulated ratio out of it.
      bufW = Math.round(cssW * dpr);
      bufH = Math.round(cssH * dpr);
      WebGlut.cssWidth = Math.round(cssW);
      WebGlut.cssHeight = Math.round(cssH);
      if (bufW != c.width || bufH != c.height || bufW != WebGlut.bufferWidth ||
          bufH != WebGlut.bufferHeight) {
        c.width = Math.max(bufW, 1);
        c.height = Math.max(bufH, 1);
        WebGlut.reshapeDue = true;
        WebGlut.redisplay = true;
        WebGlut.requestFrame();
      }
    },

    // On a page narrower than the window, the window takes the page's width
    // and keeps its proportions; wider again, it gets its size back.
    fitToPage: function() {
      var box = WebGlut.box();
      var parent = box.parentElement;
      if (!parent || WebGlut.ended) return;
      var w = parseFloat(box.style.width), h = parseFloat(box.style.height);
      // A size other than the one fitted last came from the program or the grip.
      if (!WebGlut.fitted || w != WebGlut.fitted[0] || h != WebGlut.fitted[1]) {
        WebGlut.wanted = [w, h];
      }
      var style = getComputedStyle(box);
      var frame = box.offsetWidth - box.clientWidth + parseFloat(style.paddingLeft) +
                  parseFloat(style.paddingRight);
      var room = parent.clientWidth - frame;
      var want = WebGlut.wanted;
      var width = want[0], height = want[1];
      // A finger needs a larger picture than a mouse: on a touch screen the
      // window takes the page's width, as long as it fits the screen's height.
      var touchScreen = typeof matchMedia != 'undefined' && matchMedia('(pointer: coarse)').matches;
      if (room > 0 && (width > room || (touchScreen && width < room))) {
        height = Math.round(height * room / width);
        width = Math.floor(room);
        var tallest = window.innerHeight - (box.offsetHeight - box.clientHeight) -
                      parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
        if (touchScreen && height > tallest && tallest > 0) {
          width = Math.floor(width * tallest / height);
          height = Math.floor(tallest);
        }
      }
      WebGlut.fitted = [width, height];
      box.style.width = width + 'px';
      box.style.height = height + 'px';
    },

    // A new device pixel ratio (page zoom, another screen) resizes the buffer.
    watchPixelRatio: function() {
      if (typeof matchMedia == 'undefined' || WebGlut.ended) return;
      var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', function() {
        WebGlut.measure(null);
        WebGlut.watchPixelRatio();
      }, {once: true});
    },

    sendReshape: function() {
      WebGlut.reshapeDue = false;
      var c = WebGlut.canvas;
      WebGlut.bufferWidth = c.width;
      WebGlut.bufferHeight = c.height;
      WebGlut.redisplay = true;
      if (WebGlut.reshape) {
        var reshape = WebGlut.reshape;
        WebGlut.call(function() { {{{ makeDynCall('vii', 'reshape') }}}(c.width, c.height); });
      } else {
        GLctx.viewport(0, 0, c.width, c.height);
      }
    },

    // Browser key names of GLUT's special keys.
    specialKeys: {
      'F1': 1, 'F2': 2, 'F3': 3, 'F4': 4, 'F5': 5, 'F6': 6, 'F7': 7, 'F8': 8, 'F9': 9,
      'F10': 10, 'F11': 11, 'F12': 12,
      'ArrowLeft': 100, 'ArrowUp': 101, 'ArrowRight': 102, 'ArrowDown': 103,
      'PageUp': 104, 'PageDown': 105, 'Home': 106, 'End': 107, 'Insert': 108,
      'NumLock': 109, 'Clear': 110
    },
    namedCharacters: {'Enter': 13, 'Escape': 27, 'Tab': 9, 'Backspace': 8, 'Delete': 127},

    // [callback kind, code, modifiers]; null for keys GLUT has no code for.
    translateKey: function(event) {
      var modifiers = WebGlut.modifiersOf(event);
      var special = WebGlut.specialKeys[event.key];
      if (special !== undefined) {
        // Chromium and Firefox keep Ctrl+PgUp and Ctrl+PgDn (they switch tabs),
        // Firefox Ctrl+Shift with them too: Ctrl+Alt with those keys, which both
        // leave to the page, stands for them.
        if ((special == 104 || special == 105) && (modifiers & 6) == 6) modifiers = 2;
        return ['special', special, modifiers];
      }
      // Shift, Ctrl and Alt themselves, left or right, with the modifiers held
      // before them (as X11's freeglut reports them).
      var own = {'Shift': [112, 1], 'Control': [114, 2], 'Alt': [116, 4]}[event.key];
      if (own) {
        var right = event.location == 2 ? 1 : 0;
        var before = event.type == 'keydown' ? modifiers & ~own[1] : modifiers | own[1];
        return ['special', own[0] + right, before];
      }
      var code = WebGlut.namedCharacters[event.key];
      if (code === undefined) {
        // The character typed (Shift and Caps Lock already in it), one byte.
        if (event.key.length != 1) return null;
        code = event.key.charCodeAt(0);
        if (code > 255) return null;
        // Ctrl makes control characters, as on a terminal or X11: Ctrl+Space is NUL.
        if (event.ctrlKey) {
          if (code == 32) code = 0;
          else if ((code >= 64 && code <= 95) || (code >= 97 && code <= 122)) code &= 31;
        }
      }
      return ['keyboard', code, modifiers];
    },

    onKey: function(event) {
      // Tab and Shift+Tab are the page's: they move the keys on to its other controls.
      if (event.key == 'Tab') {
        WebGlut.hideMenu();
        return;
      }
      if (WebGlut.shownMenu) {
        if (event.type == 'keydown' && event.key == 'Escape') WebGlut.hideMenu();
        event.preventDefault();
        return;
      }
      var key = WebGlut.translateKey(event);
      if (!key) return;
      var up = event.type == 'keyup';
      var func = key[0] == 'special' ? (up ? WebGlut.specialUp : WebGlut.special)
                                     : (up ? WebGlut.keyboardUp : WebGlut.keyboard);
      if (!func) return;
      // The page keeps the key: no scrolling, no browser shortcut where one can be stopped.
      event.preventDefault();
      var at = WebGlut.pointer;
      WebGlut.modifiers = key[2];
      var code = key[1];
      WebGlut.call(function() { {{{ makeDynCall('viii', 'func') }}}(code, at[0], at[1]); });
    },

    pointer: [0, 0],

    sendMouse: function(button, state, event) {
      var at = WebGlut.position(event);
      WebGlut.pointer = at;
      if (!WebGlut.mouse) return;
      var mouse = WebGlut.mouse;
      WebGlut.modifiers = WebGlut.modifiersOf(event);
      WebGlut.call(function() { {{{ makeDynCall('viiii', 'mouse') }}}(button, state, at[0], at[1]); });
    },

    onMouseDown: function(event) {
      WebGlut.canvas.focus({preventScroll: true});
      event.preventDefault();
      var button = event.button;
      if (button <= 2 && WebGlut.attached[button]) {
        WebGlut.showMenu(WebGlut.attached[button], event);
        return;
      }
      WebGlut.buttons |= 1 << button;
      WebGlut.sendMouse(button, 0 /* GLUT_DOWN */, event);
    },

    onMouseUp: function(event) {
      var bit = 1 << event.button;
      if (!(WebGlut.buttons & bit)) return; // not pressed over the canvas
      WebGlut.buttons &= ~bit;
      event.preventDefault();
      WebGlut.sendMouse(event.button, 1 /* GLUT_UP */, event);
    },

    // The motion callbacks get the pointer where it is now.
    onMouseMove: function(event) {
      var at = WebGlut.position(event);
      if (at[0] == WebGlut.pointer[0] && at[1] == WebGlut.pointer[1]) return;
      WebGlut.pointer = at;
      var func = WebGlut.buttons ? WebGlut.motion
                                 : (event.target == WebGlut.canvas ? WebGlut.passiveMotion : 0);
      if (!func || WebGlut.shownMenu) return;
      event.preventDefault();
      WebGlut.modifiers = WebGlut.modifiersOf(event);
      WebGlut.call(function() { {{{ makeDynCall('vii', 'func') }}}(at[0], at[1]); });
    },

    // The wheel is buttons 3 (up) and 4 (down), pressed and released, as freeglut
    // reports it. A program that takes it redraws in answer (the viewer does with
    // VIEW_WHEEL_ZOOM) and keeps it; else the page scrolls, as anywhere else.
    onWheel: function(event) {
      if (event.deltaY == 0) return;
      var button = event.deltaY < 0 ? 3 : 4;
      WebGlut.postedInCall = false;
      WebGlut.sendMouse(button, 0, event);
      WebGlut.sendMouse(button, 1, event);
      if (WebGlut.postedInCall) event.preventDefault();
    },

    // Touch contacts go to the viewer's touch entry point (viewTouch), which
    // turns, zooms, pans and goes home; a still press of half a second opens
    // the right button's menu where the finger is.
    sendTouch: function(id, state, event) {
      var viewTouch = Module['_viewTouch'];
      if (!viewTouch) return;
      var at = WebGlut.exactPosition(event);
      WebGlut.call(function() { viewTouch(id, state, at[0], at[1]); });
    },

    cancelLongPress: function() {
      if (WebGlut.pressTimer) clearTimeout(WebGlut.pressTimer);
      WebGlut.pressTimer = 0;
      WebGlut.pressId = null;
    },

    onTouchDown: function(event) {
      if (event.pointerType != 'touch') return;
      event.preventDefault(); // no mouse events made up from the touch
      WebGlut.canvas.focus({preventScroll: true});
      if (WebGlut.shownMenu) return;
      WebGlut.canvas.setPointerCapture(event.pointerId);
      WebGlut.touches[event.pointerId] = [event.clientX, event.clientY];
      ++WebGlut.touchCount;
      WebGlut.cancelLongPress();
      if (WebGlut.touchCount == 1 && WebGlut.attached[2]) {
        var id = event.pointerId, x = event.clientX, y = event.clientY;
        WebGlut.pressId = id;
        WebGlut.pressTimer = setTimeout(function() {
          WebGlut.pressTimer = 0;
          // The contact is the menu's now: the view forgets it.
          delete WebGlut.touches[id];
          --WebGlut.touchCount;
          WebGlut.sendTouch(id, 3 /* VIEW_TOUCH_CANCEL */, {clientX: x, clientY: y});
          WebGlut.showMenu(WebGlut.attached[2], {clientX: x, clientY: y});
        }, 500);
      }
      WebGlut.sendTouch(event.pointerId, 0 /* VIEW_TOUCH_DOWN */, event);
    },

    onTouchMove: function(event) {
      var start = WebGlut.touches[event.pointerId];
      if (event.pointerType != 'touch' || !start) return;
      event.preventDefault();
      if (WebGlut.pressId === event.pointerId &&
          Math.hypot(event.clientX - start[0], event.clientY - start[1]) > 10) {
        WebGlut.cancelLongPress();
      }
      WebGlut.sendTouch(event.pointerId, 2 /* VIEW_TOUCH_MOVE */, event);
    },

    onTouchUp: function(event) {
      if (event.pointerType != 'touch' || !WebGlut.touches[event.pointerId]) return;
      event.preventDefault();
      delete WebGlut.touches[event.pointerId];
      --WebGlut.touchCount;
      WebGlut.cancelLongPress();
      WebGlut.sendTouch(event.pointerId, event.type == 'pointercancel' ? 3 : 1, event);
    },

    // The menu: a list drawn over the page with its top-left corner at the pointer.
    showMenu: function(id, event) {
      WebGlut.hideMenu();
      var menu = WebGlut.menus[id];
      var list = document.createElement('div');
      list.className = 'glut-menu';
      list.setAttribute('role', 'menu');
      list.style.position = 'fixed';
      list.style.left = event.clientX + 'px';
      list.style.top = event.clientY + 'px';
      menu.entries.forEach(function(entry) {
        var item = document.createElement('div');
        item.className = 'glut-menu-entry';
        item.setAttribute('role', 'menuitem');
        item.textContent = entry[0];
        var choose = function(e) {
          e.stopPropagation();
          e.preventDefault();
          WebGlut.hideMenu();
          var handler = menu.handler, value = entry[1];
          WebGlut.call(function() { {{{ makeDynCall('vi', 'handler') }}}(value); });
        };
        item.addEventListener('mousedown', function(e) { e.stopPropagation(); e.preventDefault(); });
        item.addEventListener('click', choose);
        // A tap chooses as the finger lifts, before any click made up from it.
        item.addEventListener('pointerdown', function(e) {
          if (e.pointerType == 'touch') e.preventDefault();
        });
        item.addEventListener('pointerup', function(e) {
          if (e.pointerType == 'touch') choose(e);
        });
        list.appendChild(item);
      });
      list.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      // In the window's landmark, beside the window; moved back from the
      // window's right and bottom edges, as a desktop's menus are.
      var box = WebGlut.box();
      (box.parentElement || document.body).appendChild(list);
      var rect = list.getBoundingClientRect();
      var right = document.documentElement.clientWidth, bottom = document.documentElement.clientHeight;
      if (rect.right > right) list.style.left = Math.max(0, Math.floor(right - rect.width)) + 'px';
      if (rect.bottom > bottom) list.style.top = Math.max(0, Math.floor(bottom - rect.height)) + 'px';
      WebGlut.shownMenu = list;
    },

    hideMenu: function() {
      if (WebGlut.shownMenu) {
        WebGlut.shownMenu.remove();
        WebGlut.shownMenu = null;
      }
    },

    // A press anywhere but on the menu closes it and goes no further.
    onPressWhileMenuShown: function(event) {
      if (event.type == 'pointerdown' && event.pointerType != 'touch') return;
      if (WebGlut.shownMenu && !WebGlut.shownMenu.contains(event.target)) {
        WebGlut.hideMenu();
        event.stopPropagation();
        event.preventDefault();
      }
    }
  },

  glutInit__deps: ['$WebGlut'],
  glutInit: function(argcp, argv) {},

  glutInitDisplayMode: function(mode) { WebGlut.displayMode = mode; },

  // The canvas's first size in CSS pixels; the page may have set its own.
  glutInitWindowSize: function(width, height) {
    WebGlut.initWidth = width;
    WebGlut.initHeight = height;
  },

  // A page places its canvas itself.
  glutInitWindowPosition: function(x, y) {},

  glutCreateWindow__deps: ['$WebGlut', '$Browser'],
  glutCreateWindow: function(title) {
    var c = Module['canvas'];
    WebGlut.canvas = c;
    WebGlut.setTitle(UTF8ToString(title));
    var box = WebGlut.box();
    if (!box.style.width) box.style.width = WebGlut.initWidth + 'px';
    if (!box.style.height) box.style.height = WebGlut.initHeight + 'px';
    c.tabIndex = 0;
    // Touch is the program's on the canvas; the rest of the page scrolls and zooms.
    c.style.touchAction = 'none';
    var mode = WebGlut.displayMode;
    try {
      Module.ctx = Browser.createContext(c, true, true, {
        antialias: (mode & 0x80) != 0, /* GLUT_MULTISAMPLE */
        depth: (mode & 0x10) != 0,     /* GLUT_DEPTH */
        stencil: (mode & 0x20) != 0,   /* GLUT_STENCIL */
        alpha: (mode & 0x08) != 0      /* GLUT_ALPHA */
      });
    } catch (e) {
      Module.ctx = null;
    }
    if (!Module.ctx) {
      // No WebGL: say so and stop here, as a program with no window would.
      console.error('glutCreateWindow: this browser gives the page no WebGL context');
      WebGlut.ended = true;
      if (Module['onNoWebGL']) Module['onNoWebGL']();
      throw 'unwind';
    }
    WebGlut.fitToPage();
    WebGlut.listen(window, 'resize', WebGlut.fitToPage, false);
    WebGlut.measure(null);
    WebGlut.listen(c, 'keydown', WebGlut.onKey, false);
    WebGlut.listen(c, 'keyup', WebGlut.onKey, false);
    WebGlut.listen(c, 'mousedown', WebGlut.onMouseDown, false);
    WebGlut.listen(c, 'wheel', WebGlut.onWheel, {passive: false});
    WebGlut.listen(c, 'contextmenu', function(e) { e.preventDefault(); }, false);
    WebGlut.listen(c, 'pointerdown', WebGlut.onTouchDown, false);
    WebGlut.listen(c, 'pointermove', WebGlut.onTouchMove, false);
    WebGlut.listen(c, 'pointerup', WebGlut.onTouchUp, false);
    WebGlut.listen(c, 'pointercancel', WebGlut.onTouchUp, false);
    // A click anywhere in the window's frame (its grip strip too) gives it the
    // keys; after the press, which gave the focus to the page.
    var frame = WebGlut.box();
    if (frame != c) {
      WebGlut.listen(frame, 'click', function(e) {
        if (e.target == frame) c.focus({preventScroll: true});
      }, false);
    }
    WebGlut.listen(window, 'pointerdown', WebGlut.onPressWhileMenuShown, true);
    WebGlut.listen(window, 'mousedown', WebGlut.onPressWhileMenuShown, true);
    WebGlut.listen(window, 'mouseup', WebGlut.onMouseUp, true);
    WebGlut.listen(window, 'mousemove', WebGlut.onMouseMove, true);
    WebGlut.listen(window, 'blur', function() { WebGlut.hideMenu(); }, false);
    if (typeof ResizeObserver != 'undefined') {
      WebGlut.resizeObserver = new ResizeObserver(function(entries) {
        WebGlut.measure(entries[entries.length - 1]);
      });
      WebGlut.resizeObserver.observe(c);
    }
    WebGlut.watchPixelRatio();
    c.focus({preventScroll: true});
    // For the page's own controls (a home button): calls an exported function
    // of the program as an input callback would, then draws again.
    Module['callProgram'] = function(name) {
      var fn = Module['_' + name];
      if (!fn || WebGlut.ended) return;
      WebGlut.call(function() { fn(); });
      WebGlut.redisplay = true;
      WebGlut.requestFrame();
      c.focus({preventScroll: true});
    };
    // For the page's own buttons: a key typed with no modifier (a pause button
    // gives the program its Space), pressed and released where the pointer was.
    Module['glutKeyPress'] = function(code) {
      var at = WebGlut.pointer;
      WebGlut.modifiers = 0;
      [WebGlut.keyboard, WebGlut.keyboardUp].forEach(function(func) {
        if (func) WebGlut.call(function() { {{{ makeDynCall('viii', 'func') }}}(code, at[0], at[1]); });
      });
    };
    return 1;
  },

  glutSetWindowTitle: function(title) { WebGlut.setTitle(UTF8ToString(title)); },

  // The canvas takes the size in CSS pixels; the reshape follows from the resize.
  glutReshapeWindow: function(width, height) {
    var box = WebGlut.box();
    box.style.width = width + 'px';
    box.style.height = height + 'px';
    WebGlut.fitToPage();
    WebGlut.measure(null);
  },

  glutDisplayFunc: function(f) { WebGlut.display = f; },
  glutReshapeFunc: function(f) { WebGlut.reshape = f; WebGlut.reshapeDue = true; },
  glutKeyboardFunc: function(f) { WebGlut.keyboard = f; },
  glutKeyboardUpFunc: function(f) { WebGlut.keyboardUp = f; },
  glutSpecialFunc: function(f) { WebGlut.special = f; },
  glutSpecialUpFunc: function(f) { WebGlut.specialUp = f; },
  glutMouseFunc: function(f) { WebGlut.mouse = f; },
  glutMotionFunc: function(f) { WebGlut.motion = f; },
  glutPassiveMotionFunc: function(f) { WebGlut.passiveMotion = f; },
  glutIdleFunc: function(f) {
    WebGlut.idle = f;
    if (f) WebGlut.requestFrame();
    if (Module['onIdleChange']) Module['onIdleChange'](!!f);
  },

  glutTimerFunc: function(msec, func, value) {
    setTimeout(function() {
      WebGlut.call(function() { {{{ makeDynCall('vi', 'func') }}}(value); });
    }, msec);
  },

  glutPostRedisplay: function() {
    WebGlut.postedInCall = true;
    WebGlut.redisplay = true;
    WebGlut.requestFrame();
  },

  glutSwapBuffers: function() {},

  // Valid inside an input callback, as GLUT's.
  glutGetModifiers: function() { return WebGlut.modifiers; },

  glutGet: function(type) {
    switch (type) {
      case 100: case 101: /* GLUT_WINDOW_X, _Y */
        return 0;
      case 102: /* GLUT_WINDOW_WIDTH */
        return WebGlut.cssWidth;
      case 103: /* GLUT_WINDOW_HEIGHT */
        return WebGlut.cssHeight;
      case 200: /* GLUT_SCREEN_WIDTH */
        return screen.width;
      case 201: /* GLUT_SCREEN_HEIGHT */
        return screen.height;
      case 502: /* GLUT_INIT_WINDOW_WIDTH */
        return WebGlut.initWidth;
      case 503: /* GLUT_INIT_WINDOW_HEIGHT */
        return WebGlut.initHeight;
      case 700: /* GLUT_ELAPSED_TIME */
        return Math.floor(performance.now());
      default:
        return 0;
    }
  },

  glutCreateMenu: function(handler) {
    WebGlut.menus.push({handler: handler, entries: []});
    WebGlut.currentMenu = WebGlut.menus.length - 1;
    return WebGlut.currentMenu;
  },

  glutAddMenuEntry: function(label, value) {
    WebGlut.menus[WebGlut.currentMenu].entries.push([UTF8ToString(label), value]);
  },

  glutAttachMenu: function(button) {
    if (button >= 0 && button <= 2) WebGlut.attached[button] = WebGlut.currentMenu;
  },

  glutDetachMenu: function(button) {
    if (button >= 0 && button <= 2) WebGlut.attached[button] = 0;
  },

  // Returns to the browser, which then runs the program frame by frame; main
  // never goes on past this call, as with GLUT on the desktop.
  glutMainLoop__deps: ['$WebGlut', '$runtimeKeepalivePush'],
  glutMainLoop: function() {
    runtimeKeepalivePush();
    WebGlut.started = true;
    WebGlut.redisplay = true;
    WebGlut.requestFrame();
    throw 'unwind';
  }
};

autoAddDeps(LibraryWebGlut, '$WebGlut');
mergeInto(LibraryManager.library, LibraryWebGlut);

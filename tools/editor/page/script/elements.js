// ---------------------------------------------------------------- building elements

function element(name, attributes, ...children)
{
    const node = document.createElement(name);
    for (const [key, value] of Object.entries(attributes)) {
        node.setAttribute(key, value);
    }
    node.append(...children);
    return node;
}

const svgSpace = 'http://www.w3.org/2000/svg';

function svgElement(name, attributes)
{
    const node = document.createElementNS(svgSpace, name);
    for (const [key, value] of Object.entries(attributes)) {
        node.setAttribute(key, value);
    }
    return node;
}


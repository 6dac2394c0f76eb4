export { use_latest } from '../shared/use_latest';
